/*
 * Tests the path of a sound setting: a slider or toggle changes, the panel's handler updates the
 * AudioController and the preferences at once, and the sources listed by an ApplyAudioSetting
 * follow one per frame. The time scale is 1 during those steps and 0 after the last one. Further
 * tests cover the applier, which reads the preferences whenever it is enabled, and a button that
 * mutes both of the controller's sources. Objects are staged and wired first, then loaded
 * together, and only then driven.
 */
#include <gmock/gmock.h>

#include "AudioFixture.h"
#include "game/audio/AudioSetting.h"
#include "game/audio/AudioToggle.h"
#include "platform/audio/AudioListener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace gametest {
namespace {

using engine::SceneObject;
using game::AudioController;
using ::testing::ElementsAre;
namespace keys = game::keys;

// The settings panel as content wires it: two sliders and two toggles whose change notifications
// call the panel's handlers. It starts closed (inactive) unless asked otherwise.
class AudioSettingTest : public AudioTest {
 protected:
  // The active state is set before the component is added, so a closed panel is not enabled until
  // Open(). The panel must be built before the scene is loaded, as its object is only staged here.
  game::AudioSetting& Panel(bool open = false) {
    SceneObject& object = Make("Panel");
    object.SetActive(open);
    panel = object.AddComponent<game::AudioSetting>();
    auto slider = [&](const char* name) {
      auto* s = ChildOf(object, name).AddComponent<engine::ui::Slider>();
      return s;
    };
    auto toggle = [&](const char* name) { return ChildOf(object, name).AddComponent<engine::ui::Toggle>(); };
    game::AudioSetting* p = panel;
    panel->sliderMain = slider("Music");
    panel->sliderSFX = slider("Effects");
    panel->toggleMain = toggle("MusicOff");
    panel->toggleSFX = toggle("EffectsOff");
    // SetValue and SetIsOn run these handlers when the value changes. The WithoutNotify variants
    // bypass them, which is how the tests give a control its starting state.
    panel->sliderMain->onValueChanged.AddListener([p](float) { p->OnValueChanged(); });
    panel->sliderSFX->onValueChanged.AddListener([p](float) { p->OnValueChangedSFX(); });
    panel->toggleMain->onValueChanged.AddListener([p](bool) { p->MuteMainMusic(); });
    panel->toggleSFX->onValueChanged.AddListener([p](bool) { p->MuteSFXMusic(); });
    return *panel;
  }
  void Open() { panel->sceneObject().SetActive(true); }

  // Reads through each handle, so every source in the list must still exist.
  static std::vector<float> Volumes(const std::vector<engine::Handle<engine::AudioSource>>& sources) {
    std::vector<float> out;
    for (const auto& s : sources) out.push_back(s->volume());
    return out;
  }
  static std::vector<bool> Mutes(const std::vector<engine::Handle<engine::AudioSource>>& sources) {
    std::vector<bool> out;
    for (const auto& s : sources) out.push_back(s->mute);
    return out;
  }
  float TimeScale() { return engine.time().timeScale; }

  // Filled in by Panel(); Open() dereferences it, so Panel() has to come first.
  game::AudioSetting* panel = nullptr;
};

struct OpenCase {
  const char* name;
  int stored;   // "MainToogle" and "SFXToogle"
  bool before;  // both toggles before the panel opens
  bool after;
};

class AudioSettingOpen : public AudioSettingTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(AudioSettingOpen, OpeningThePanelShowsTheStoredSettings) {
  const OpenCase& c = GetParam();
  prefs.SetInt(keys::kFirstTime, 1);
  prefs.SetFloat(keys::kMainAudio, 0.3f);
  prefs.SetFloat(keys::kSFXAudio, 0.6f);
  prefs.SetInt(keys::kMainToogle, c.stored);
  prefs.SetInt(keys::kSFXToogle, c.stored);
  AudioController& controller = Controller();
  game::AudioSetting& settings = Panel();
  // Set without notifying, so the handler effects checked below can come only from the panel
  // showing the stored values.
  settings.toggleMain->SetIsOnWithoutNotify(c.before);
  settings.toggleSFX->SetIsOnWithoutNotify(c.before);
  LoadStaged();
  Frames(1);
  Open();
  EXPECT_FLOAT_EQ(settings.sliderMain->value(), 0.3f);
  EXPECT_FLOAT_EQ(settings.sliderSFX->value(), 0.6f);
  EXPECT_EQ(settings.toggleMain->isOn(), c.after);
  EXPECT_EQ(settings.toggleSFX->isOn(), c.after);
  // Showing a value is a change like the player's: the handlers ran for what changed.
  EXPECT_FLOAT_EQ(Music(controller).volume(), 0.3f);
  EXPECT_FLOAT_EQ(Effects(controller).volume(), 0.6f);
  // The mute follows the handler, not the stored number: in OneAlreadyOn the toggle does not move,
  // no handler runs and the source stays unmuted although 1 is stored.
  EXPECT_EQ(Music(controller).mute, c.after && c.before != c.after);
  // A toggle that moved writes 0 or 1 back. One that did not move leaves the number alone, so both
  // cases with 5 still read 5.
  EXPECT_EQ(prefs.GetInt(keys::kMainToogle), c.before != c.after ? (c.after ? 1 : 0) : c.stored);
}

// Only 0 and 1 set a toggle. Any other number, here 5, leaves it as it stood, which is why 5 is
// tried from both starting states.
INSTANTIATE_TEST_SUITE_P(Stored, AudioSettingOpen,
                         ::testing::Values(OpenCase{"ZeroTurnsOff", 0, true, false},
                                           OpenCase{"OneTurnsOn", 1, false, true},
                                           OpenCase{"OneAlreadyOn", 1, true, true},
                                           OpenCase{"FiveLeavesOn", 5, true, true},
                                           OpenCase{"FiveLeavesOff", 5, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSettingTest, TheMusicSliderWhilePausedReachesEachSceneSourceOneFrameAfterTheOther) {
  prefs.SetInt(keys::kFirstTime, 1);
  prefs.SetFloat(keys::kMainAudio, 1.0f);
  prefs.SetFloat(keys::kSFXAudio, 0.9f);
  AudioController& controller = Controller();
  game::ApplyAudioSetting& apply = Applier(3, 1);
  game::AudioSetting& settings = Panel(true);
  // Already at the stored value, so showing it is no change and starts no music passing before the
  // one under test.
  settings.sliderMain->SetValueWithoutNotify(1.0f);
  LoadStaged();
  Frames(1);
  engine.time().timeScale = 0;  // the game is paused while the panel is open

  settings.sliderMain->SetValue(0.25f);
  EXPECT_FLOAT_EQ(Music(controller).volume(), 0.25f) << "the controller follows at once";
  EXPECT_FLOAT_EQ(prefs.GetFloat(keys::kMainAudio), 0.25f);
  const double gameTime = engine.time().time;
  std::vector<std::vector<float>> perFrame;
  std::vector<float> scales;
  // Each reading is taken after its frame. The fourth frame is one more than the three sources
  // need and shows that nothing changes afterwards.
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    perFrame.push_back(Volumes(apply.audioSource));
    scales.push_back(TimeScale());
  }
  EXPECT_THAT(perFrame, ElementsAre(ElementsAre(0.25f, 1.0f, 1.0f), ElementsAre(0.25f, 0.25f, 1.0f),
                                    ElementsAre(0.25f, 0.25f, 0.25f), ElementsAre(0.25f, 0.25f, 0.25f)));
  // The third reading is already 0 because the last step ends within that frame. Game time still
  // advanced during it, so the total below is 3/60 = 0.05 s.
  EXPECT_THAT(scales, ElementsAre(1.0f, 1.0f, 0.0f, 0.0f)) << "1 during each step's frame, 0 once the last is done";
  EXPECT_NEAR(engine.time().time - gameTime, 3 * kFrame, 1e-6) << "game time ran for the three frames of the steps";
  EXPECT_THAT(Volumes(apply.SFXSource), ElementsAre(0.9f)) << "the effect sources are not touched";
}

class AudioSettingQuickPass : public AudioSettingTest, public ::testing::WithParamInterface<bool> {};

TEST_P(AudioSettingQuickPass, ThePassingEndsAtOnceWithoutAnApplierOrWithAnEmptyList) {
  prefs.SetInt(keys::kFirstTime, 1);
  AudioController& controller = Controller();
  // Without the parameter there is no applier at all; with it there is one whose two lists are
  // empty.
  if (GetParam()) Applier(0, 0);
  game::AudioSetting& settings = Panel(true);
  LoadStaged();
  Frames(1);
  // A value that is neither 1 nor 0, the two that a passing leaves behind, so any write to the
  // time scale would show.
  engine.time().timeScale = 0.5f;
  settings.sliderSFX->SetValue(0.4f);
  settings.toggleSFX->SetIsOn(true);
  Frames(3);
  EXPECT_FLOAT_EQ(TimeScale(), 0.5f) << "the time scale is left alone";
  EXPECT_FLOAT_EQ(Effects(controller).volume(), 0.4f);
  EXPECT_TRUE(Effects(controller).mute);
  EXPECT_FLOAT_EQ(prefs.GetFloat(keys::kSFXAudio), 0.4f);
  EXPECT_EQ(prefs.GetInt(keys::kSFXToogle), 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, AudioSettingQuickPass, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "EmptyLists" : "NoApplier"); });

TEST_F(AudioSettingTest, WithoutAControllerOnlyTheMusicToggleStillReachesTheSceneSources) {
  game::ApplyAudioSetting& apply = Applier(2, 2);
  game::AudioSetting& settings = Panel(true);
  LoadStaged();
  Frames(1);
  const std::vector<std::string> keysBefore = prefs.Keys();
  // These three handlers need a controller. Without one they store nothing and start no passing,
  // so the 0.5 never reaches the music sources, which stay at 0.
  settings.sliderMain->SetValue(0.5f);
  settings.sliderSFX->SetValue(0.5f);
  settings.toggleSFX->SetIsOn(true);
  Frames(3);
  EXPECT_EQ(prefs.Keys(), keysBefore) << "nothing stored";
  EXPECT_THAT(Volumes(apply.audioSource), ElementsAre(0.0f, 0.0f));
  EXPECT_THAT(Mutes(apply.SFXSource), ElementsAre(false, false));

  // The music toggle is the exception: it starts a passing even without a controller, and the two
  // sources are muted in two successive frames.
  settings.toggleMain->SetIsOn(true);
  Frames(1);
  EXPECT_THAT(Mutes(apply.audioSource), ElementsAre(true, false));
  Frames(1);
  EXPECT_THAT(Mutes(apply.audioSource), ElementsAre(true, true));
  EXPECT_EQ(prefs.Keys(), keysBefore) << "the music toggle stores nothing either";
  // The last step set this; the test itself never paused the game.
  EXPECT_FLOAT_EQ(TimeScale(), 0.0f);
}

TEST_F(AudioSettingTest, MusicThatStartedSwitchedOffIsHeardOnlyOnceTheSliderSetsItsVolume) {
  prefs.SetInt(keys::kFirstTime, 1);
  prefs.SetFloat(keys::kMainAudio, 0.7f);
  prefs.SetInt(keys::kMainToogle, 1);
  AudioController& controller = Controller();
  game::AudioSetting& settings = Panel();
  // With the music slider already at 0.7, opening the panel is no change for it, so no handler
  // runs that would raise the volume.
  settings.sliderMain->SetValueWithoutNotify(0.7f);  // the panel was last left at the stored value
  settings.sliderSFX->SetValueWithoutNotify(1.0f);
  LoadStaged();
  Frames(1);
  engine::AudioSource& music = Music(controller);
  EXPECT_TRUE(music.isPlaying());
  // With the switch stored as 1 the music starts playing but at volume 0, not at the stored 0.7.
  EXPECT_FLOAT_EQ(music.volume(), 0.0f);
  Open();
  EXPECT_TRUE(settings.toggleMain->isOn());
  // Opening moved the toggle from off to on. Switching it off again clears the mute and stores 0,
  // but does not bring the volume back.
  settings.toggleMain->SetIsOn(false);
  EXPECT_FALSE(music.mute);
  EXPECT_EQ(prefs.GetInt(keys::kMainToogle), 0);
  EXPECT_FLOAT_EQ(music.effectiveVolume(), 0.0f) << "unmuted, but still at volume 0";
  // The new value has to differ from the 0.7 the slider shows, because only a change runs the
  // handler that sets the volume.
  settings.sliderMain->SetValue(0.6f);
  EXPECT_FLOAT_EQ(music.effectiveVolume(), 0.6f);
}

TEST_F(AudioSettingTest, ClosingThePanelEndsItsPassingAndLeavesTheRestUnchanged) {
  prefs.SetInt(keys::kFirstTime, 1);
  prefs.SetFloat(keys::kMainAudio, 1.0f);
  Controller();
  game::ApplyAudioSetting& apply = Applier(3, 0);
  game::AudioSetting& settings = Panel(true);
  settings.sliderMain->SetValueWithoutNotify(1.0f);
  LoadStaged();
  Frames(1);
  settings.sliderMain->SetValue(0.2f);
  // One frame gives the first of the three sources its 0.2. Closing the panel then drops the two
  // remaining steps, so the others keep 1.0.
  Frames(1);
  settings.sceneObject().SetActive(false);
  Frames(3);
  EXPECT_THAT(Volumes(apply.audioSource), ElementsAre(0.2f, 1.0f, 1.0f));
  // Only the last step sets the scale to 0, and that step was never reached.
  EXPECT_FLOAT_EQ(TimeScale(), 1.0f) << "as the last step left it";
}

// ---- ApplyAudioSetting

struct ApplyCase {
  const char* name;
  int mainToogle, sfxToogle;
  float music, effects;
  bool musicMuted, effectsMuted;
};

class ApplyAudioSettingEnable : public AudioTest, public ::testing::WithParamInterface<ApplyCase> {};

TEST_P(ApplyAudioSettingEnable, EachEnablingAppliesTheStoredSettingsToTheListedSources) {
  const ApplyCase& c = GetParam();
  // The load applies this 0.9. The stored value becomes 0.4 afterwards, so finding 0.4 on the
  // sources proves that the second enabling read the preferences again.
  prefs.SetFloat(keys::kMainAudio, 0.9f);
  prefs.SetFloat(keys::kSFXAudio, 0.8f);
  game::ApplyAudioSetting& apply = Applier(2, 1);
  LoadStaged();
  prefs.SetInt(keys::kMainToogle, c.mainToogle);
  prefs.SetInt(keys::kSFXToogle, c.sfxToogle);
  prefs.SetFloat(keys::kMainAudio, 0.4f);
  // The component is already enabled after the load, so it has to be switched off first for the
  // next call to count as an enabling.
  apply.SetEnabled(false);
  apply.SetEnabled(true);
  for (const auto& s : apply.audioSource) {
    EXPECT_FLOAT_EQ(s->volume(), c.music);
    EXPECT_EQ(s->mute, c.musicMuted);
  }
  EXPECT_FLOAT_EQ(apply.SFXSource[0]->volume(), c.effects);
  EXPECT_EQ(apply.SFXSource[0]->mute, c.effectsMuted);
}

// Only a stored 1 switches a group off, which gives both volume 0 and mute; 2 and -1 count as on.
// Music and effects are decided separately, as the two mixed cases show.
INSTANTIATE_TEST_SUITE_P(Stored, ApplyAudioSettingEnable,
                         ::testing::Values(ApplyCase{"BothOn", 0, 0, 0.4f, 0.8f, false, false},
                                           ApplyCase{"MusicOff", 1, 0, 0.0f, 0.8f, true, false},
                                           ApplyCase{"EffectsOff", 0, 1, 0.4f, 0.0f, false, true},
                                           ApplyCase{"OtherValuesAreOn", 2, -1, 0.4f, 0.8f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, TheAppliersEntryPointsReachTheControllerUnlessMusicIsSwitchedOff) {
  AudioController& controller = Controller();
  game::ApplyAudioSetting& apply = Applier(1, 1);
  LoadStaged();
  Frames(1);
  // Indices count from 0 into the controller's lists: entry 1 of the effects is kCorrect, and
  // entry 1 of the tracks is kSecond.
  apply.PlayButtonSFX(1);
  EXPECT_EQ(Effects(controller).clip(), kCorrect);
  apply.PlaySpecificMianMusic(1);
  EXPECT_EQ(Music(controller).clip(), kSecond);
  // One call mutes the controller's music and the applier's own effect source together.
  apply.MainMusicStateSet(true);
  EXPECT_TRUE(Music(controller).mute);
  EXPECT_TRUE(apply.SFXSource[0]->mute);
  prefs.SetInt(keys::kMainToogle, 1);
  apply.MainMusicStateSet(false);
  EXPECT_TRUE(Music(controller).mute) << "music the player switched off is never unmuted by it";
}

TEST_F(AudioTest, WithoutAControllerTheAppliersEntryPointsDoNothing) {
  game::ApplyAudioSetting& apply = Applier(1, 1);
  LoadStaged();
  Frames(1);
  apply.PlayButtonSFX(0);
  apply.PlaySpecificMianMusic(1);
  // Without a controller the call does not get as far as the applier's own sources, so the effect
  // source that the test above saw muted stays unmuted.
  apply.MainMusicStateSet(true);
  EXPECT_FALSE(apply.SFXSource[0]->mute);
  EXPECT_TRUE(Playing().empty());
}

// ---- AudioToggle

class AudioToggleTest : public AudioTest {
 protected:
  // Sprite 0 stands for sound off and sprite 1 for sound on. The image starts with a name that is
  // neither, so an untouched button can be told from a switched one.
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
  // Changed between the presses to show that a press reports the listener's volume and does not
  // set it: the second log line reads 0.5.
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
  // The flag must not flip either, otherwise the next press would switch in the wrong direction.
  EXPECT_TRUE(toggle.soundToggle);
  EXPECT_EQ(log.Count("listner"), 0);
}

TEST_F(AudioToggleTest, AMissingSpriteWarnsAndTheSoundStillSwitches) {
  AudioController& controller = Controller();
  game::AudioToggle& toggle = SoundButton();
  // The single entry covers index 0 but not index 1: the first press shows SoundOff, and the
  // second finds no sprite, warns and keeps that image while the sources are unmuted.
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
