/*
 * Exercises two players directly: the spell, which goes out as a one-shot on an assigned source,
 * and the menu music, whose object ends up in the persistent scene.
 */
#include <gmock/gmock.h>

#include "AudioFixture.h"
#include "game/audio/AudioManager.h"
#include "game/audio/BGM.h"
#include "game/core/GameManager.h"

namespace gametest {
namespace {

using engine::SceneObject;
using ::testing::ElementsAre;

// ---- AudioManager

TEST_F(AudioTest, TheSpellPlaysOnceEachTimeOverWhatPlays) {
  SceneObject& object = Make("Audio");
  auto* manager = object.AddComponent<game::AudioManager>();
  engine::AudioSource& source = SourceOn(Make("SpellSource"));
  manager->_audioSource = &source;
  manager->MagicSpell = kSpell;
  SceneObject& silent = Make("Silent");
  auto* withoutSource = silent.AddComponent<game::AudioManager>();
  LoadStaged();
  manager->MagicSpellsfx();
  Frames(3);
  // Three frames are far shorter than the 0.8 s clip, so the first spell still sounds and the
  // second must be added to it, not replace it.
  manager->MagicSpellsfx();
  EXPECT_THAT(source.oneShotClips(), ElementsAre(kSpell, kSpell));
  withoutSource->MagicSpellsfx();
  EXPECT_EQ(log.Count("warning: AudioManager on 'Silent': no _audioSource; the spell is silent"), 1);
}

// ---- BGM

TEST_F(AudioTest, MenuMusicSurvivesSceneLoadsAndPlaysUnmuted) {
  SceneObject& object = Make("MenuMusic");
  engine::AudioSource& source = SourceOn(object);
  // Muted on purpose, so that the check after PlayAudio shows the call itself clears the flag.
  source.mute = true;
  source.loop = true;
  auto* bgm = object.AddComponent<game::BGM>();
  bgm->MainMenuBGM = kAthens;
  LoadStaged();
  EXPECT_EQ(object.scene(), &engine.persistentScene());
  bgm->PlayAudio();
  EXPECT_FALSE(source.mute);
  EXPECT_EQ(source.clip(), kAthens);
  EXPECT_EQ(log.Count("log: playing"), 1);
  LoadStaged();  // another scene
  Frames(2);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_THAT(Playing(), ElementsAre(kAthens));
}

}  // namespace
}  // namespace gametest
