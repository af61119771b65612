/*
 * Plays clips through `AudioSource`s in a small engine and checks what the `AudioSystem` tells its
 * output. `RecordingOutput` stands in for the backend and turns calls into text lines, so a test
 * can compare the order of starts, stops and changes as well as the state of the source. The clips
 * are silent and made in memory, as their length and name are what counts. Tests stage objects,
 * bring them to life with `LoadStaged`, and step frames to let time pass; starting and stopping
 * act at once, while changed volumes, loop flags and positions reach the output with the next
 * frame.
 */
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioClasses.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/IAudioOutput.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace enginetest {
namespace {

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioSource;
using engine::AudioSystem;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Writes what the system tells the backend, one line a call: "start 1 sounds/a.json 0.5 loop",
// "stop 1", "volume 1 0.25", "loop 1 false", "position 1 2,0,0", "listener 0,1,0".
class RecordingOutput : public engine::IAudioOutput {
 public:
  void StartVoice(engine::VoiceId id, const engine::VoiceStart& s) override {
    // The position is written just for a voice with some spatial blend, so flat sounds give
    // shorter lines. A whole number prints without a decimal point: volume 1 appears as "1".
    lines.push_back(
        fmt::format("start {} {} {}{}{}", id, s.clip->file, s.volume, s.loop ? " loop" : "",
                    s.spatialBlend > 0 ? fmt::format(" at {},{},{}", s.position.x, s.position.y, s.position.z) : ""));
  }
  void StopVoice(engine::VoiceId id) override { lines.push_back(fmt::format("stop {}", id)); }
  void SetVoiceVolume(engine::VoiceId id, float v) override { lines.push_back(fmt::format("volume {} {}", id, v)); }
  void SetVoicePosition(engine::VoiceId id, const glm::vec3& p) override {
    lines.push_back(fmt::format("position {} {},{},{}", id, p.x, p.y, p.z));
  }
  void SetVoiceLoop(engine::VoiceId id, bool loop) override { lines.push_back(fmt::format("loop {} {}", id, loop)); }
  // The rotation is left out of the line, so these tests do not notice a wrong listener
  // orientation.
  void SetListener(const glm::vec3& p, const glm::quat&) override {
    lines.push_back(fmt::format("listener {},{},{}", p.x, p.y, p.z));
  }
  // Lines other than the listener's.
  std::vector<std::string> Voices() const {
    // `rfind` with position 0 can match only at the very start, which makes it a prefix test. A
    // clip path that contains "listener" is therefore not filtered out.
    std::vector<std::string> out;
    for (const auto& l : lines)
      if (l.rfind("listener", 0) != 0) out.push_back(l);
    return out;
  }
  std::vector<std::string> lines;
};

class AudioSourceTest : public EngineTest {
 protected:
  // The members below exist by the time this body runs, so `assets` can take the clips. The
  // classes are registered before a test adds its first source.
  AudioSourceTest() {
    engine::RegisterAudioClasses(registry);
    Clip("sounds/half.json", 0.5);
    Clip("sounds/tenth.json", 0.1);
    Clip("sounds/second.json", 1.0);
  }
  void Clip(const std::string& path, double seconds) {
    assets.Add(path, std::make_shared<AudioClip>(AudioClip::Silence(path, seconds)));
  }
  AudioSource& Source(SceneObject& object, const std::string& clip, bool playOnAwake = false) {
    // Flag and clip are set while the object is still staged, so that `playOnAwake` finds both in
    // place when `LoadStaged` enables the source.
    auto* source = object.AddComponent<AudioSource>();
    source->playOnAwake = playOnAwake;
    source->SetClip(clip);
    return *source;
  }
  AudioSource& Loaded(const std::string& clip, bool playOnAwake = false) {
    AudioSource& source = Source(Stage("Speaker"), clip, playOnAwake);
    LoadStaged();
    return source;
  }
  // Steps whole frames covering `seconds` of real time.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5)); }

  RecordingOutput output;
  // The folder does not exist, so a path that was not added by `Clip` fails to load. The tests for
  // missing clips depend on this.
  engine::AudioAssets assets{"/nonexistent"};
  // The system keeps pointers to `assets` and `output`, so it must be declared after them. Members
  // are destroyed in reverse order, and the stops it sends on its way out still reach a living
  // output.
  std::unique_ptr<AudioSystem> audio = std::make_unique<AudioSystem>(engine, &assets, &output);
};

TEST_F(AudioSourceTest, AClipPlaysInRealTimeAndStopsAtItsEnd) {
  AudioSource& source = Loaded("sounds/half.json");
  source.Play();
  EXPECT_TRUE(source.isPlaying());
  EXPECT_THAT(output.Voices(), ElementsAre("start 1 sounds/half.json 1"));
  engine.time().timeScale = 0;  // a paused game does not pause its sound
  Frames(1);
  EXPECT_NEAR(source.time(), kFrame, 1e-6) << "started between frames: the next frame's time counts";
  // With the frame before, 29 of the 30 frames that fill 0.5 s have passed, so the clip must still
  // be playing. The next frame reaches the end, stops the voice and sets the time back to 0.
  Frames(28);
  EXPECT_TRUE(source.isPlaying());
  Frames(1);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_DOUBLE_EQ(source.time(), 0.0);
  EXPECT_THAT(output.Voices(), ElementsAre("start 1 sounds/half.json 1", "stop 1"));
  EXPECT_EQ(audio->voiceCount(), 0u);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsUntilStoppedAndPlayRestartsIt) {
  AudioSource& source = Loaded("sounds/half.json");
  source.loop = true;
  source.Play();
  // 1.25 s through a clip of 0.5 s is two full rounds and 0.25 s of the third. Wrapping sends
  // nothing to the output, as the expected lines show.
  Seconds(1.25);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_NEAR(source.time(), 0.25, 1e-4);
  // Playing again ends the running voice and starts another under a new id instead of rewinding
  // it.
  source.Play();
  EXPECT_DOUBLE_EQ(source.time(), 0.0);
  // A plain field: the system notices the change when it next steps, so the frame that follows is
  // needed for "loop 2 false" to appear before the stop.
  source.loop = false;
  Frames(1);
  source.Stop();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_THAT(output.Voices(), ElementsAre("start 1 sounds/half.json 1 loop", "stop 1",
                                           "start 2 sounds/half.json 1 loop", "loop 2 false", "stop 2"));
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsOnEveryEnableAndDisablingOrDeactivatingStops) {
  AudioSource& source = Loaded("sounds/second.json", true);
  EXPECT_TRUE(source.isPlaying());
  Frames(10);
  source.SetEnabled(false);
  EXPECT_FALSE(source.isPlaying());
  source.SetEnabled(true);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_DOUBLE_EQ(source.time(), 0.0) << "again from the start";
  source.sceneObject().SetActive(false);
  EXPECT_FALSE(source.isPlaying());
  // Empties the log so that the count below covers just the refused `Play`. The component itself
  // is still enabled here; its inactive object is enough for the refusal.
  log.Clear();
  source.Play();
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(log.Count("AudioSource on 'Speaker': cannot play while the source is disabled"), 1);
  EXPECT_THAT(output.Voices(),
              ElementsAre("start 1 sounds/second.json 1", "stop 1", "start 2 sounds/second.json 1", "stop 2"));
}

TEST_F(AudioSourceTest, OneShotsLayOverTheMainClipAndEndOnTheirOwn) {
  AudioSource& source = Loaded("sounds/second.json");
  source.SetVolume(0.5f);
  source.Play();
  source.PlayOneShot("sounds/tenth.json", 0.5f);
  source.PlayOneShot("sounds/half.json");
  EXPECT_THAT(source.oneShotClips(), ElementsAre("sounds/tenth.json", "sounds/half.json"));
  EXPECT_TRUE(source.clipPlaying()) << "a one-shot does not cut the main clip";
  auto voices = audio->Voices();
  // The main clip comes first and the one-shots follow in the order they were played. The
  // one-shot's own scale multiplies the source volume: 0.5 * 0.5 = 0.25.
  ASSERT_EQ(voices.size(), 3u);
  EXPECT_FALSE(voices[0].oneShot);
  EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
  EXPECT_FALSE(voices[1].loop);
  // Twelve frames: the clip of 0.1 s ended after six, while the one of 0.5 s goes on.
  Seconds(0.2);
  EXPECT_THAT(source.oneShotClips(), ElementsAre("sounds/half.json"));
  source.Stop();  // everything on the source
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(source.oneShotCount(), 0u);

  source.PlayOneShot("sounds/tenth.json");
  EXPECT_TRUE(source.isPlaying()) << "a one-shot alone counts as playing";
  EXPECT_FALSE(source.clipPlaying());
  Seconds(0.2);
  EXPECT_FALSE(source.isPlaying());
  // Voice 2 ended by itself, which is why its stop comes before that of voice 1. `Stop` then ended
  // the main clip before the remaining one-shot.
  EXPECT_THAT(output.Voices(), ElementsAre("start 1 sounds/second.json 0.5", "start 2 sounds/tenth.json 0.25",
                                           "start 3 sounds/half.json 0.5", "stop 2", "stop 1", "stop 3",
                                           "start 4 sounds/tenth.json 0.5", "stop 4"));
}

struct VolumeCase {
  const char* name;
  float volume;
  bool mute;
  float listener;
  // The expected result: volume and listener volume are each clamped to 0 to 1 and then
  // multiplied, and mute makes it 0. A volume of 3 counts as 1, and 0.5 under a listener at 7
  // stays 0.5.
  float heard;
};

class AudioSourceVolumeTest : public AudioSourceTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioSourceVolumeTest, EffectiveVolumeIsVolumeTimesListenerAndZeroWhenMuted) {
  const VolumeCase& c = GetParam();
  AudioSource& source = Loaded("sounds/second.json");
  // Playback starts at full volume, so the settings below have to change a voice that is already
  // running.
  source.Play();
  Frames(2);
  source.SetVolume(c.volume);
  source.mute = c.mute;
  AudioListener::SetVolume(engine, c.listener);
  EXPECT_FLOAT_EQ(source.effectiveVolume(), c.heard);
  // `effectiveVolume` answers from the current settings, but the voice and the output get the new
  // value with this frame.
  Frames(1);
  ASSERT_EQ(audio->Voices().size(), 1u);
  EXPECT_FLOAT_EQ(audio->Voices()[0].volume, c.heard);
  // At 1 the volume is what the voice started with, so no "volume" line is looked for.
  if (c.heard != 1.0f) {
    EXPECT_EQ(output.Voices().back(), fmt::format("volume 1 {}", c.heard));
  }
  EXPECT_NEAR(source.time(), 3 * kFrame, 1e-6) << "a muted source keeps time";
}

INSTANTIATE_TEST_SUITE_P(
    Volumes, AudioSourceVolumeTest,
    ::testing::Values(VolumeCase{"Full", 1, false, 1, 1}, VolumeCase{"Half", 0.5f, false, 1, 0.5f},
                      VolumeCase{"HalfOfHalf", 0.5f, false, 0.5f, 0.25f}, VolumeCase{"Muted", 0.8f, true, 1, 0},
                      VolumeCase{"ListenerSilent", 1, false, 0, 0}, VolumeCase{"ClampedAbove", 3, false, 1, 1},
                      VolumeCase{"ClampedBelow", -2, false, 1, 0}, VolumeCase{"ListenerClamped", 0.5f, false, 7, 0.5f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AudioSourceTest, AClipAtAPointPlaysOnATemporaryPositionalPlayerThatGoesWhenItEnds) {
  SceneObject& ears = Stage("Camera");
  ears.transform().localPosition = {0, 1, 0};
  ears.AddComponent<AudioListener>();
  LoadStaged();
  AudioSource* player = AudioSource::PlayClipAtPoint(engine, "sounds/tenth.json", {2, 0, 0}, 0.5f);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->sceneObject().name(), "One shot audio");
  EXPECT_TRUE(player->temporary());
  EXPECT_FLOAT_EQ(player->spatialBlend(), 1.0f);
  // The object is destroyed during this test, after which `player` would dangle. The handle can
  // still be asked and turns false once the object is gone.
  engine::Handle<SceneObject> object(&player->sceneObject());
  Frames(1);
  // The voice starts inside `PlayClipAtPoint`, before a frame has run; the listener's place
  // follows with the frame.
  EXPECT_THAT(output.lines, ElementsAre("start 1 sounds/tenth.json 0.5 at 2,0,0", "listener 0,1,0"));
  player->sceneObject().transform().localPosition = {3, 0, 0};
  Frames(1);
  EXPECT_EQ(output.lines.back(), "position 1 3,0,0");
  // Six more frames after the two above. The clip ends at the sixth in total, which leaves time
  // for its object to be removed.
  Seconds(0.1);
  EXPECT_FALSE(object) << "gone once the clip has ended";
  EXPECT_EQ(output.lines.back(), "stop 1");

  EXPECT_EQ(AudioSource::PlayClipAtPoint(engine, "sounds/missing.json", {0, 0, 0}), nullptr);
  // Gives a removal that waits for a frame the chance to happen before the search by name.
  Frames(1);
  EXPECT_EQ(engine.Find("One shot audio"), nullptr) << "a clip that does not load leaves nothing behind";
}

TEST_F(AudioSourceTest, AClipThatDoesNotLoadIsAnErrorWithTheFileOnceAndNothingPlays) {
  AudioSource& source = Loaded("sounds/missing.json", true);
  EXPECT_EQ(log.Count("error: AudioSource on 'Speaker': sounds/missing.json:: no such file in /nonexistent"), 1);
  source.Play();
  // Neither the second attempt nor the one-shot reports the file again: the count stays at the one
  // error from loading. The missing clip warning further down is limited in the same way for two
  // calls to `Play`.
  source.PlayOneShot("sounds/missing.json");
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(log.Count("sounds/missing.json"), 1);
  source.SetClip("");
  source.Play();
  source.Play();
  EXPECT_EQ(log.Count("warning: AudioSource on 'Speaker': no clip to play"), 1);
  EXPECT_THAT(output.lines, IsEmpty());
}

TEST_F(AudioSourceTest, ANewClipStopsTheOldOneAndTheSameClipLeavesItPlaying) {
  AudioSource& source = Loaded("sounds/second.json");
  source.Play();
  // Setting the path already in use changes nothing, so code that assigns the clip repeatedly does
  // not cut the sound. Another path stops the voice at once and waits for a `Play`.
  source.SetClip("sounds/second.json");
  EXPECT_TRUE(source.isPlaying());
  source.SetClip("sounds/half.json");
  EXPECT_FALSE(source.isPlaying());
  source.Play();
  EXPECT_THAT(output.Voices(), ElementsAre("start 1 sounds/second.json 1", "stop 1", "start 2 sounds/half.json 1"));
}

TEST_F(AudioSourceTest, GoingAwayWithTheSceneOrTheSystemStopsEveryVoice) {
  AudioSource& kept = Source(Stage("Music"), "sounds/second.json", true);
  // Looping makes sure this voice cannot end by itself, so a stop for it has to come from the
  // scene change or the system.
  kept.loop = true;
  Source(Stage("Local"), "sounds/second.json", true);
  LoadStaged();
  engine.DontDestroyOnLoad(&kept.sceneObject());
  engine.ReplaceActiveScene("Next", 1, {});
  Frames(1);
  EXPECT_TRUE(kept.isPlaying()) << "a source kept across scene loads plays on";
  EXPECT_THAT(output.Voices(),
              ElementsAre("start 1 sounds/second.json 1 loop", "start 2 sounds/second.json 1", "stop 2"));
  // The source outlives the system here. The system stops its remaining voices as it goes, and the
  // source must still be able to answer `isPlaying` afterwards.
  audio.reset();
  EXPECT_FALSE(kept.isPlaying());
  EXPECT_EQ(output.Voices().back(), "stop 1");
}

TEST_F(AudioSourceTest, APlayDuringAFrameStartsCountingWithTheNextFrame) {
  AudioSource& source = Loaded("sounds/half.json");
  Record(source.sceneObject(), "Player", engine::kUpdate).hook = [&](Recorder&, const std::string& call) {
    // Without the second condition the clip would restart in each update and its time would never
    // leave 0.
    if (call == "Update" && !source.isPlaying()) source.Play();
  };
  Frames(1);
  EXPECT_TRUE(source.isPlaying());
  // The frame in which `Play` was called does not count, unlike the frame after a `Play` made
  // between frames.
  EXPECT_DOUBLE_EQ(source.time(), 0.0);
  Frames(1);
  EXPECT_NEAR(source.time(), kFrame, 1e-6);
}

TEST_F(AudioSourceTest, WithoutAnAudioSystemNothingPlaysAndOneWarningSaysWhy) {
  engine::Engine bare{&registry};
  auto object = std::make_unique<SceneObject>(bare, "Silent");
  // Taken before the object is moved into the scene. The move hands over ownership and leaves the
  // component where it is, so the pointer stays valid.
  auto* source = object->AddComponent<AudioSource>();
  source->SetClip("sounds/half.json");
  std::vector<std::unique_ptr<SceneObject>> roots;
  roots.push_back(std::move(object));
  bare.ReplaceActiveScene("Bare", 0, std::move(roots));
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  // Setting the clip, starting the scene and calling `Play` have all happened by now, yet there is
  // just one warning.
  EXPECT_EQ(log.Count("AudioSource on 'Silent': the engine has no audio system; nothing plays"), 1);
  EXPECT_FLOAT_EQ(AudioListener::volume(bare), 1.0f);
}

TEST_F(AudioSourceTest, TheRunnerSeesPlaybackStateAsReadOnlyFields) {
  AudioSource& source = Loaded("sounds/second.json");
  const engine::ClassInfo* cls = registry.Of<AudioSource>();
  ASSERT_NE(cls, nullptr);
  const engine::FieldInfo* playing = cls->FindField("isPlaying");
  const engine::FieldInfo* time = cls->FindField("time");
  ASSERT_TRUE(playing && time);
  EXPECT_TRUE(playing->readOnly);
  // `write` turns a field of the component into a value and `read` puts a value into the
  // component, so the names are seen from the side of the data.
  EXPECT_EQ(playing->write(source), false);
  source.Play();
  Frames(30);
  EXPECT_EQ(playing->write(source), true);
  EXPECT_NEAR(time->write(source).get<float>(), 0.5f, 1e-4);
  engine::FieldContext ctx;
  // Refusing is up to the field itself: `read` returns false and leaves the reason in the context,
  // so the caller need not check `readOnly` first.
  EXPECT_FALSE(playing->read(source, true, ctx));
  EXPECT_THAT(ctx.error, ::testing::HasSubstr("read-only"));
  for (const char* field : {"clip", "volume", "mute", "loop", "playOnAwake", "spatialBlend"})
    EXPECT_FALSE(cls->FindField(field)->readOnly) << field;
  engine::FieldContext set;
  EXPECT_TRUE(cls->FindField("volume")->read(source, 4.0, set));
  EXPECT_FLOAT_EQ(source.volume(), 1.0f) << "content writes go through the clamp";
  // The original is playing at this moment and `playOnAwake` is off, so a copy that played could
  // only have taken over the state of the original.
  SceneObject* copy = engine.Instantiate(source.sceneObject());
  EXPECT_FALSE(copy->GetComponent<AudioSource>()->isPlaying()) << "a copy does not take the playback along";
}

}  // namespace
}  // namespace enginetest
