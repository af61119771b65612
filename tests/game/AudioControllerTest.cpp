/*
 * Checks the audio controller through the preferences it reads, the state of its players, the
 * clips that play and the warnings it logs. Where stored settings matter at the start, a test
 * writes them before it creates the controller, then calls LoadStaged and steps frames: first-run
 * volumes are settled by the load, while the music waits for the first frame. Music and effects
 * have a player each, and positional effects use a temporary object of their own. The
 * parameterised tests run one body over a table of settings.
 */
#include <optional>

#include <gmock/gmock.h>

#include "AudioFixture.h"

namespace gametest {
namespace {

using engine::SceneObject;
using game::AudioController;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
namespace keys = game::keys;

// An empty optional means that the key is not stored at all, which is a different starting point
// from a stored 0.
struct FirstRunCase {
  const char* name;
  std::optional<int> firstTime;
  std::optional<float> main, sfx;  // stored before the controller is created
  float mainAfter, sfxAfter;
  bool sfxStored;  // "SFXAudio" exists afterwards
};

// TEST_P needs a fixture that carries the parameter, so each case table gets its own class on top
// of the shared audio fixture.
class AudioControllerFirstRun : public AudioTest, public ::testing::WithParamInterface<FirstRunCase> {};

TEST_P(AudioControllerFirstRun, FullVolumesReplaceZeroOnlyBeforeTheFirstRunIsRecorded) {
  const FirstRunCase& c = GetParam();
  if (c.firstTime) prefs.SetInt(keys::kFirstTime, *c.firstTime);
  if (c.main) prefs.SetFloat(keys::kMainAudio, *c.main);
  if (c.sfx) prefs.SetFloat(keys::kSFXAudio, *c.sfx);
  Controller();
  LoadStaged();
  EXPECT_EQ(prefs.GetFloat(keys::kMainAudio), c.mainAfter);
  EXPECT_EQ(prefs.GetFloat(keys::kSFXAudio), c.sfxAfter);
  // A missing key reads as 0 just like a stored 0, so only HasKey shows whether the controller
  // wrote one.
  EXPECT_EQ(prefs.HasKey(keys::kSFXAudio), c.sfxStored);
  // Without a stored value the run is recorded as 1; an existing value, such as 3, is left alone.
  EXPECT_EQ(prefs.GetInt(keys::kFirstTime), c.firstTime.value_or(1));
}

// With no first run recorded, a missing or zero volume becomes 1, while 0.4 and 0.7 stay. Once the
// key is 1 or 3, a stored 0 is taken as the player's choice and kept.
INSTANTIATE_TEST_SUITE_P(Stores, AudioControllerFirstRun,
                         ::testing::Values(FirstRunCase{"EmptyStore", {}, {}, {}, 1.0f, 1.0f, true},
                                           FirstRunCase{"StoredZeroBeforeFirstRun", {}, 0.0f, 0.0f, 1.0f, 1.0f, true},
                                           FirstRunCase{"StoredLevelsKept", {}, 0.4f, 0.7f, 0.4f, 0.7f, true},
                                           FirstRunCase{"ZeroStaysAfterFirstRun", 1, 0.0f, {}, 0.0f, 0.0f, false},
                                           FirstRunCase{"AnyNonZeroFirstTimeCounts", 3, 0.0f, 0.0f, 0.0f, 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The field stored is the saved music level and volume is what the player should end up with once
// the toggle has been applied.
struct StartCase {
  const char* name;
  int mainToogle;
  float stored;
  float volume;
};

// Carries the toggle and volume cases, apart from the first-run table.
class AudioControllerStart : public AudioTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(AudioControllerStart, MusicLoopsFromTheFirstFrameAtTheStoredSetting) {
  const StartCase& c = GetParam();
  // Marks the first run as done, so that its default volumes play no part in this test.
  prefs.SetInt(keys::kFirstTime, 1);
  prefs.SetFloat(keys::kMainAudio, c.stored);
  prefs.SetInt(keys::kMainToogle, c.mainToogle);
  AudioController& controller = Controller();
  LoadStaged();
  EXPECT_FALSE(Music(controller).isPlaying()) << "the music starts before the first frame, not at creation";
  Frames(1);
  EXPECT_EQ(AudioController::Live(), &controller);
  engine::AudioSource& music = Music(controller);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_EQ(music.clip(), kAthens);
  EXPECT_TRUE(music.loop);
  EXPECT_FALSE(music.mute) << "switched-off music is volume 0, not muted";
  EXPECT_FLOAT_EQ(music.volume(), c.volume);
  EXPECT_THAT(Playing(), ElementsAre(kAthens));
  // Living in the persistent scene is what lets the controller and its track outlast a scene load.
  EXPECT_EQ(controller.sceneObject().scene(), &engine.persistentScene());
}

// Only toggle value 1 silences the music: 0.6 becomes 0 there, while 0 and 2 both pass the stored
// level through.
INSTANTIATE_TEST_SUITE_P(Settings, AudioControllerStart,
                         ::testing::Values(StartCase{"On", 0, 0.6f, 0.6f}, StartCase{"SwitchedOff", 1, 0.6f, 0.0f},
                                           StartCase{"OtherValueIsOn", 2, 0.3f, 0.3f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, ALaterControllerGivesWayAndTheFirstTrackPlaysOnAcrossASceneLoad) {
  EXPECT_EQ(AudioController::Live(), nullptr);
  AudioController& first = Controller("AudioController", game::GamePlayMusic::Athens);
  LoadStaged();
  Frames(30);
  // Half a second into the track, its position is far enough from 0 for a restart to be noticed
  // below.
  const double before = Music(first).time();

  AudioController& later = Controller("AudioController", game::GamePlayMusic::second);
  // A handle turns false once its object is destroyed, whereas the reference to the later
  // controller must not be used after that.
  engine::Handle<SceneObject> laterObject(&later.sceneObject());
  LoadStaged();  // the next scene, with a controller of its own
  Frames(1);
  EXPECT_FALSE(laterObject) << "the later controller destroyed its own object";
  EXPECT_EQ(AudioController::Live(), &first);
  EXPECT_THAT(Playing(), ElementsAre(kAthens));
  // Exactly one frame was stepped since the position was taken, so the track must have advanced by
  // one frame's length.
  EXPECT_NEAR(Music(first).time(), before + kFrame, 1e-6) << "the first track was never restarted";
  EXPECT_THAT(started.clips, ElementsAre(kAthens)) << "the later track never started, not even for a frame";
}

TEST_F(AudioTest, AnEffectPlaysAtTheStoredSettingAndCutsThePreviousOne) {
  prefs.SetInt(keys::kFirstTime, 1);
  prefs.SetFloat(keys::kSFXAudio, 0.8f);
  AudioController& controller = Controller();
  LoadStaged();
  Frames(1);
  engine::AudioSource& effects = Effects(controller);
  controller.PlaySFX(1);
  EXPECT_EQ(effects.clip(), kCorrect);
  EXPECT_FLOAT_EQ(effects.volume(), 0.8f);
  Frames(3);
  controller.PlaySFX(2);
  // Three frames have passed since the first effect began, so 0 shows that the new clip starts
  // from its beginning. Both share one player, which is why the first is no longer playing.
  EXPECT_DOUBLE_EQ(effects.time(), 0.0);
  EXPECT_THAT(Playing(), ElementsAre(kAthens, kWrong));

  // The toggle changes after the controller has started, so this also shows that PlaySFX reads the
  // stored setting on each call.
  prefs.SetInt(keys::kSFXToogle, 1);
  controller.PlaySFX(0);
  EXPECT_EQ(effects.clip(), kClick);
  EXPECT_FLOAT_EQ(effects.volume(), 0.0f) << "switched-off effects play at volume 0";
  EXPECT_TRUE(effects.isPlaying());
}

TEST_F(AudioTest, AnEffectOrTrackNumberOutsideTheListsWarnsOnceAndChangesNothing) {
  AudioController& controller = Controller();
  LoadStaged();
  Frames(1);
  controller.PlaySFX(1);
  // The list has entries 0 to 2, so 3 is just past its end and -1 just before its start. Each goes
  // through both methods, which gives the two warnings per index counted below.
  for (int index : {3, -1}) {
    controller.PlaySFX(index);
    controller.playClipAtSpecificPoint(index);
  }
  // The track list has two entries, so 2 is the first index outside it.
  controller.ChangeMusicAtRunTime(2);
  EXPECT_EQ(
      log.Count("warning: AudioController on 'AudioController': no SFXClips entry 3 (the list has 3); nothing plays"),
      2);
  EXPECT_EQ(log.Count("no SFXClips entry -1"), 2);
  EXPECT_EQ(
      log.Count("warning: AudioController on 'AudioController': no AudioClips entry 2 (the list has 2); nothing plays"),
      1);
  // The track and the effect started earlier play on: a bad index neither stops nor replaces them.
  EXPECT_THAT(Playing(), ElementsAre(kAthens, kCorrect));
  EXPECT_EQ(engine.Find("One shot audio"), nullptr);
}

// The volume and mute are those of the effects player, and plays tells whether a positional effect
// should then be heard.
struct PointCase {
  const char* name;
  float effectsVolume;
  bool effectsMuted;
  bool plays;
};

// Carries the effects player's settings for the positional effect test.
class AudioControllerPoint : public AudioTest, public ::testing::WithParamInterface<PointCase> {};

TEST_P(AudioControllerPoint, APositionalEffectIsSilentOnlyWhenTheEffectsVolumeIsZero) {
  const PointCase& c = GetParam();
  AudioController& controller = Controller();
  LoadStaged();
  Frames(1);
  controller.SFXAudioVolumeSettings(c.effectsVolume);
  controller.SFXAudioMuteSetting(c.effectsMuted);
  controller.playClipAtSpecificPoint(0);
  SceneObject* player = engine.Find("One shot audio");
  // An assertion that ends the test, since the player is dereferenced below whenever the case
  // expects one.
  ASSERT_EQ(player != nullptr, c.plays);
  if (!c.plays) {
    EXPECT_THAT(Playing(), ElementsAre(kAthens));
    return;
  }
  auto* source = player->GetComponent<engine::AudioSource>();
  EXPECT_EQ(source->clip(), kClick);
  EXPECT_FLOAT_EQ(source->effectiveVolume(), 1.0f) << "full volume, whatever the effects player's setting";
  EXPECT_EQ(player->transform().position(), glm::vec3(5, 0, 0));
  EXPECT_FALSE(Effects(controller).isPlaying()) << "independent of the effects player";
  Frames(8);
  EXPECT_EQ(engine.Find("One shot audio"), nullptr) << "gone when the clip has ended";
}

// Volume alone decides: at 0 nothing plays, muted or not, while at 0.4 the effect plays even with
// the effects player muted.
INSTANTIATE_TEST_SUITE_P(EffectsPlayer, AudioControllerPoint,
                         ::testing::Values(PointCase{"VolumeZero", 0, false, false},
                                           PointCase{"VolumeZeroAndMuted", 0, true, false},
                                           PointCase{"MutedButAboveZero", 0.4f, true, true},
                                           PointCase{"Audible", 0.4f, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioTest, MusicStateMutesBothPlayersAndTheScenesEffectSourcesOnly) {
  AudioController& controller = Controller();
  game::ApplyAudioSetting& apply = Applier(1, 2);
  LoadStaged();
  Frames(1);
  // Collects five flags in a fixed order: the music player, the effects player, the scene's one
  // music source and its two effect sources.
  auto muted = [&] {
    std::vector<bool> flags{Music(controller).mute, Effects(controller).mute};
    for (const auto& s : apply.audioSource) flags.push_back(s->mute);
    for (const auto& s : apply.SFXSource) flags.push_back(s->mute);
    return flags;
  };
  controller.MainMusicState(true);
  // The third flag stays false, because the scene's own music source is left out of the muting.
  EXPECT_THAT(muted(), ElementsAre(true, true, false, true, true));
  controller.MainMusicState(false);
  EXPECT_THAT(muted(), ElementsAre(false, false, false, false, false));
  controller.MainSFXState(true);
  // Unlike MainMusicState, this reaches the controller's effects player but not the scene's effect
  // sources.
  EXPECT_THAT(muted(), ElementsAre(false, true, false, false, false));
  // The method returns the mute state it has set, so the result follows the argument in both
  // directions.
  EXPECT_TRUE(controller.MainAudioMuteSetting(true));
  EXPECT_FALSE(controller.MainAudioMuteSetting(false));
  EXPECT_FALSE(Music(controller).mute);
}

TEST_F(AudioTest, ChangingTheTrackRestartsItAndKeepsVolumeMuteAndLooping) {
  AudioController& controller = Controller();
  LoadStaged();
  Frames(30);
  engine::AudioSource& music = Music(controller);
  // Volume and mute are moved away from their starting values first, so a track change that reset
  // them would be caught.
  controller.MianAudioVolumeSettings(0.3f);
  controller.MainAudioMuteSetting(true);
  controller.ChangeMusicAtRunTime(static_cast<int>(game::GamePlayMusic::second));
  EXPECT_EQ(music.clip(), kSecond);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_DOUBLE_EQ(music.time(), 0.0);
  EXPECT_FLOAT_EQ(music.volume(), 0.3f);
  EXPECT_TRUE(music.mute);
  EXPECT_TRUE(music.loop);
  // Muted music still counts as playing, so the list holds the new track and shows that the old
  // one has stopped.
  EXPECT_THAT(Playing(), ElementsAre(kSecond));
}

TEST_F(AudioTest, AControllerWithoutItsPlayersWarnsAndStaysQuiet) {
  SceneObject& object = Make("Bare");
  auto* controller = object.AddComponent<AudioController>();
  // Both lists are filled so that index 0 is valid, and the silence below comes from the absent
  // players rather than from a bad index.
  controller->SFXClips = {kClick};
  controller->AudioClips = {kAthens};
  LoadStaged();
  Frames(1);
  EXPECT_EQ(log.Count("AudioController on 'Bare': no audio source on its object; the music is silent"), 1);
  EXPECT_EQ(log.Count("AudioController on 'Bare': no audio source on its first child; the effects are silent"), 1);
  // Each of these calls has to cope with an absent player. The positional effect stays silent too,
  // although it would normally play from an object of its own.
  controller->PlaySFX(0);
  controller->playClipAtSpecificPoint(0);
  controller->ChangeMusicAtRunTime(0);
  controller->MainMusicState(true);
  // With no player to mute, the result is false even though true was asked for.
  EXPECT_FALSE(controller->MainAudioMuteSetting(true));
  EXPECT_THAT(Playing(), IsEmpty());
}

}  // namespace
}  // namespace gametest
