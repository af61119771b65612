/*
 * Checks how AudioManager starts, ticks and plays its spell, and how the menu music of BGM
 * outlives a scene. The tests stage objects and set the component fields first, because LoadStaged
 * then wakes everything together. Results are read from the central manager's call lists, the
 * sources, the voices playing and the captured log.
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

class AudioManagerTest : public AudioTest, public ::testing::WithParamInterface<bool> {};

// Runs once with each value of InitFromGameManager. True must leave exactly one Init entry in the
// central list and false none, while the TickUpdate entry is there either way and goes when the
// component is disabled.
TEST_P(AudioManagerTest, ClaimsItsInstanceFindsTheCentralManagerAndTicksWhileEnabled) {
  const bool fromGameManager = GetParam();
  SceneObject& hub = Make("GameManager");
  auto* central = hub.AddComponent<game::GameManager>();
  auto* manager = hub.AddComponent<game::AudioManager>();
  manager->InitFromGameManager = fromGameManager;
  LoadStaged();
  EXPECT_EQ(game::AudioManager::_Instance.Get(), manager);
  EXPECT_EQ(central->m_InitAllBehavior.Count(manager, game::TickList::Of<&game::AudioManager::Init>()),
            fromGameManager ? 1u : 0u);
  const auto tick = game::TickList::Of<&game::AudioManager::TickUpdate>();
  EXPECT_EQ(central->m_TickUpdate.Count(manager, tick), 1u);
  Frames(1);
  EXPECT_EQ(manager->gameManager.Get(), central);
  manager->SetEnabled(false);
  EXPECT_EQ(central->m_TickUpdate.Count(manager, tick), 0u);
  EXPECT_EQ(game::AudioManager::Instance(), manager);
}

INSTANTIATE_TEST_SUITE_P(StartUp, AudioManagerTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "FromGameManager" : "OnItsOwn"); });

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
  // Three frames are 0.05 s, well inside the 0.8 s spell, so the second one-shot starts over the
  // first and the source lists both.
  Frames(3);
  manager->MagicSpellsfx();
  EXPECT_THAT(source.oneShotClips(), ElementsAre(kSpell, kSpell));
  withoutSource->MagicSpellsfx();
  EXPECT_EQ(log.Count("warning: AudioManager on 'Silent': no _audioSource; the spell is silent"), 1);
}

// ---- BGM

TEST_F(AudioTest, MenuMusicSurvivesSceneLoadsAndPlaysUnmuted) {
  SceneObject& object = Make("MenuMusic");
  engine::AudioSource& source = SourceOn(object);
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
  // Nothing is staged any more, so this swaps in an empty scene. The music goes on because its
  // object already moved to the persistent scene.
  LoadStaged();  // another scene
  Frames(2);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_THAT(Playing(), ElementsAre(kAthens));
}

}  // namespace
}  // namespace gametest
