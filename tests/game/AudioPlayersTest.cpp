#include <gmock/gmock.h>

#include "AudioFixture.h"
#include "game/audio/AudioManager.h"
#include "game/audio/AudioToggle.h"
#include "game/audio/BGM.h"
#include "game/core/GameManager.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace gametest {
namespace {

using engine::SceneObject;
using game::AudioController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- AudioManager

class AudioManagerTest : public AudioTest, public ::testing::WithParamInterface<bool> {};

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
  LoadStaged();  // another scene
  Frames(2);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_THAT(Playing(), ElementsAre(kAthens));
}

// ---- AudioToggle

class AudioToggleTest : public AudioTest {
 protected:
  game::AudioToggle& SoundButton() {
    SceneObject& object = Make("Sound");
    image = object.AddComponent<engine::ui::Image>();
    image->sprite = "Start";
    auto* toggle = object.AddComponent<game::AudioToggle>();
    toggle->ToggleButton = object.AddComponent<engine::ui::Button>();
    toggle->ToggleButtonSprite = {"SoundOff", "SoundOn"};
    return *toggle;
  }
  engine::ui::Image* image = nullptr;
};

TEST_F(AudioToggleTest, PressedTwiceShowsOffThenOnAndLeavesThePlayersUnmuted) {
  AudioController& controller = Controller();
  game::AudioToggle& toggle = SoundButton();
  LoadStaged();
  Frames(1);
  toggle.Toggle();
  EXPECT_EQ(image->sprite, "SoundOff");
  EXPECT_FALSE(toggle.soundToggle);
  EXPECT_TRUE(Music(controller).mute);
  EXPECT_TRUE(Effects(controller).mute);
  engine::AudioListener::SetVolume(engine, 0.5f);
  toggle.Toggle();
  EXPECT_EQ(image->sprite, "SoundOn");
  EXPECT_TRUE(toggle.soundToggle);
  EXPECT_FALSE(Music(controller).mute);
  EXPECT_FALSE(Effects(controller).mute);
  std::vector<std::string> lines;
  for (const auto& line : log.Lines())
    if (line.find("listner") != std::string::npos) lines.push_back(line);
  EXPECT_THAT(lines, ElementsAre("log: Falselistner volume 1", "log: Truelistner volume 0.5"));
}

TEST_F(AudioToggleTest, WithoutAControllerAPressDoesNothing) {
  game::AudioToggle& toggle = SoundButton();
  LoadStaged();
  toggle.Toggle();
  EXPECT_EQ(image->sprite, "Start");
  EXPECT_TRUE(toggle.soundToggle);
  EXPECT_EQ(log.Count("listner"), 0);
}

TEST_F(AudioToggleTest, AMissingSpriteWarnsAndTheSoundStillSwitches) {
  AudioController& controller = Controller();
  game::AudioToggle& toggle = SoundButton();
  toggle.ToggleButtonSprite = {"SoundOff"};
  LoadStaged();
  Frames(1);
  toggle.Toggle();
  toggle.Toggle();
  EXPECT_EQ(image->sprite, "SoundOff");
  EXPECT_EQ(log.Count("warning: AudioToggle on 'Sound': no ToggleButtonSprite entry 1; the button keeps its image"), 1);
  EXPECT_FALSE(Music(controller).mute);
}

}  // namespace
}  // namespace gametest
