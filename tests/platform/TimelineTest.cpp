/*
 * Parses timelines from JSON text, plays them on a TimelinePlayer and checks what each kind of
 * track does to the scene. A custom track type made here records the weights its mixer receives,
 * and a small component counts the calls made by signals. The usual path is to create the scene
 * objects, hand a text to Asset, call Play with its path and step the engine by a fixed amount.
 * Play evaluates the timeline at time 0 before it returns, so several checks come before any frame
 * has run.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/AnimatorControllerParser.h"
#include "platform/animation/HookRegistry.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryPreferenceStore.h"
#include "platform/render/Camera.h"
#include "platform/timeline/TimelineAssets.h"
#include "platform/timeline/TimelineParser.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/timeline/TimelineSystem.h"
#include "platform/timeline/TrackRegistry.h"

namespace engine::timeline {
namespace {

constexpr float kDt = 0.125f;  // exact in binary: the times below are exact

// Counts the calls of its operation, for signal tracks.
class Counter : public Component {
 public:
  int count = 0;
  std::vector<double>* stamps = nullptr;
  void Bump() { ++count; }
  // These names are what the signal tracks below write as "component" and "operation".
  static void Register(ComponentRegistry& registry) {
    registry.Add<Counter>("Counter").Field("count", &Counter::count).Operation("Bump", &Counter::Bump);
  }
};

class TaggedClip : public ClipAsset {
 public:
  std::string tag;
};
class TaggedBehaviour : public ClipBehaviour {
 public:
  std::string tag;
};

// Keeps the weights its mixer is handed: one row per evaluation.
struct WeightLog {
  // Grows by one row per evaluation, whereas the tags are replaced each time and show only the
  // latest inputs.
  std::vector<std::vector<float>> rows;
  std::vector<std::string> tags;  // of the inputs, from their behaviours
  Component* lastBound = nullptr;
};

// Changes nothing on the bound component; it only copies what it is given into the log, which has
// to outlive it.
class WeightMixer : public TrackMixer {
 public:
  explicit WeightMixer(WeightLog* log) : log_(log) {}
  void ProcessFrame(Component* bound, const MixerFrame& frame) override {
    std::vector<float> row;
    log_->tags.clear();
    for (int i = 0; i < frame.GetInputCount(); ++i) {
      row.push_back(frame.GetInputWeight(i));
      // The cast holds because WeightTrack creates no other kind of behaviour.
      log_->tags.push_back(static_cast<TaggedBehaviour*>(frame.GetInput(i))->tag);
    }
    log_->rows.push_back(row);
    log_->lastBound = bound;
  }

 private:
  WeightLog* log_;
};

class WeightTrack : public CustomTrack {
 public:
  explicit WeightTrack(WeightLog* log) : log_(log) {}
  // Null for an object without a Counter, which is how the binding to "Plain" fails further down.
  Component* FindBinding(SceneObject& object) const override { return object.GetComponent<Counter>(); }
  std::string bindingDescription() const override { return "Counter"; }
  // The tag is optional and stays empty when missing; a tag that cannot be read gives null instead
  // of a clip.
  std::shared_ptr<const ClipAsset> ReadClip(const nlohmann::json& fields, FieldContext& ctx) const override {
    auto clip = std::make_shared<TaggedClip>();
    if (fields.contains("tag") && !FieldTraits<std::string>::Read(fields["tag"], clip->tag, ctx)) return nullptr;
    return clip;
  }
  // Copies the tag out of the shared, constant asset, so that the mixer can identify an input by
  // its behaviour alone. The cast relies on ReadClip above creating TaggedClip objects.
  std::unique_ptr<ClipBehaviour> CreateBehaviour(const ClipAsset& clip) const override {
    auto b = std::make_unique<TaggedBehaviour>();
    b->tag = static_cast<const TaggedClip&>(clip).tag;
    return b;
  }
  // The input count is not needed, since the mixer asks the frame for it at each evaluation.
  std::unique_ptr<TrackMixer> CreateTrackMixer(int) const override { return std::make_unique<WeightMixer>(log_); }

 private:
  WeightLog* log_;
};

class TimelineTest : public ::testing::Test {
 protected:
  TimelineTest() {
    RegisterEngineClasses(registry);
    Counter::Register(registry);
    // The track type must be known before a text naming "Weights" is parsed, so it is added here
    // and not in the tests.
    tracks.Add("Weights", std::make_unique<WeightTrack>(&weights));
    director = engine.CreateObject("Director")->AddComponent<TimelinePlayer>();
  }

  // Parses `text` as "timelines/T.json" (failing the test on an error) and makes it loadable.
  void Asset(const std::string& text, const std::string& path = "timelines/T.json") {
    auto asset = std::make_shared<TimelineAsset>();
    ContentError error;
    // A failed ASSERT leaves only this function, not the test: the asset is then not added, and
    // the test goes on to a Play without it.
    ASSERT_TRUE(TimelineParser(&tracks, path).Parse(nlohmann::json::parse(text), *asset, error)) << error.Text();
    assets.Add(path, asset);
  }
  // For texts that must be refused: a successful parse fails the test, and the error returned
  // would then be empty.
  ContentError ParseError(const std::string& text) {
    TimelineAsset asset;
    ContentError error;
    EXPECT_FALSE(TimelineParser(&tracks, "timelines/T.json").Parse(nlohmann::json::parse(text), asset, error));
    return error;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kDt);
  }
  Animator& Actor(const std::string& name, const std::string& controllerText) {
    auto* animator = engine.CreateObject(name)->AddComponent<Animator>();
    auto controller = std::make_shared<AnimatorController>();
    ContentError error;
    // EXPECT and not ASSERT, because ASSERT needs a function that returns void.
    EXPECT_TRUE(AnimatorControllerParser(hooks, "animators/A.json")
                    .Parse(nlohmann::json::parse(controllerText), *controller, error))
        << error.Text();
    animator->SetController(controller);
    return *animator;
  }

  // The order of these members is the order of their construction, and destruction runs backwards.
  // The weight log comes before the track registry whose track points to it, and registry, stores
  // and assets come before the engine and the systems that are given their addresses.
  LogCapture log;
  WeightLog weights;
  ComponentRegistry registry;
  HookRegistry hooks;
  TrackRegistry tracks;
  MemoryPreferenceStore prefs;
  Engine engine{&registry, &prefs};
  // Reads from the content folder of the source tree, which the test with CutsceneActor.json
  // needs; the other controllers are parsed from text in Actor.
  AnimatorAssets animatorAssets{CHECKPOINT_SOURCE_DIR "/content", hooks};
  TimelineAssets assets{CHECKPOINT_SOURCE_DIR "/content", &tracks};
  TimelineSystem system{engine, &assets, &animatorAssets};  // before the animators: it evaluates first
  AnimationSystem animation{engine, &animatorAssets};
  TimelinePlayer* director = nullptr;
};

// Both states loop, so neither runs out by itself and a change of state must come from the
// timeline.
constexpr const char* kTwoStates = R"({"layers": [{"name": "Base", "states": [
    {"name": "A", "loop": true, "length": 1}, {"name": "B", "loop": true, "length": 1}]}]})";

// Each text holds one mistake, and the pointer must lead to the exact key or clip. Some turn on
// sums: eases of 0.75 and 0.5 exceed a clip of 1 s, and a clip from 3 lasting 2 ends at 5, past
// the duration of 4. Two Animation clips may overlap, but at 1.5 s a third joins two that are
// still running. The key "bindng" is misspelt on purpose.
TEST_F(TimelineTest, BadFilesNameTheFileAndThePointerOfTheMistake) {
  struct Case {
    const char* text;
    const char* pointer;
    const char* message;
  };
  const Case cases[] = {
      {R"({"duration": -1, "tracks": []})", "/duration", "cannot be negative"},
      {R"({"duration": 4, "tracks": [{"type": "Activation", "binding": "X", "clips": [{"start": 1, "duration": -2}]}]})",
       "/tracks/0/clips/0/duration", "cannot be negative"},
      {R"({"duration": 4, "tracks": [{"type": "Activation", "binding": "X",
          "clips": [{"start": 0, "duration": 2}, {"start": 1.5, "duration": 2}]}]})",
       "/tracks/0/clips/1", "overlaps"},
      {R"({"duration": 4, "tracks": [{"type": "Transform", "binding": "X", "clips": [
          {"start": 0, "duration": 2, "keys": [{"time": 0, "position": [0, 0, 0]}]},
          {"start": 1, "duration": 2, "keys": [{"time": 0, "position": [0, 0, 0]}]}]}]})",
       "/tracks/0/clips/1", "cannot overlap"},
      {R"({"duration": 4, "tracks": [{"type": "Animation", "binding": "X", "clips": [
          {"start": 0, "duration": 2, "state": "A"}, {"start": 1, "duration": 2, "state": "B"},
          {"start": 1.5, "duration": 2, "state": "A"}]}]})",
       "/tracks/0/clips/2", "three clips overlap"},
      {R"({"duration": 4, "tracks": [{"type": "Activation", "bindng": "X", "clips": []}]})", "/tracks/0/bindng",
       "unknown key"},
      {R"({"duration": 4, "tracks": [{"type": "Sparkles", "binding": "X", "clips": []}]})", "/tracks/0/type",
       "unknown track type 'Sparkles'"},
      {R"({"duration": 4, "tracks": [{"type": "Activation", "binding": "X", "clips": [{"start": 3, "duration": 2}]}]})",
       "/tracks/0/clips/0/duration", "after the timeline's duration"},
      {R"({"duration": 4, "tracks": [{"type": "Weights", "clips": [{"start": 0, "duration": 1, "easeIn": 0.75, "easeOut": 0.5}]}]})",
       "/tracks/0/clips/0/easeIn", "longer than the clip"},
      {R"({"duration": 4, "tracks": [{"type": "Signal", "signals": [{"time": 5, "events": []}]}]})",
       "/tracks/0/signals/0/time", "within the timeline"},
  };
  for (const Case& c : cases) {
    ContentError error = ParseError(c.text);
    EXPECT_EQ(error.file, "timelines/T.json") << c.text;
    EXPECT_EQ(error.pointer, c.pointer) << c.text << "\n" << error.Text();
    // Only a part of the message is compared, so its wording can grow without breaking the test.
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.Text();
  }
}

// These texts parse without error; they fail only when matched against the scene, where "Plain"
// has neither an Animator nor a Counter and the other names do not exist. Prepare returns the
// error to its caller, while Play returns false and leaves the player stopped.
TEST_F(TimelineTest, BindingErrorsNameThePointerAndNothingPlays) {
  engine.CreateObject("Plain");
  struct Case {
    const char* text;
    const char* pointer;
  };
  const Case cases[] = {
      {R"({"duration": 2, "tracks": [{"type": "Activation", "binding": "Content/Missing", "clips": [{"start": 0, "duration": 2}]}]})",
       "/tracks/0/binding"},
      {R"({"duration": 2, "tracks": [{"type": "Animation", "binding": "Plain", "clips": [{"start": 0, "duration": 2, "state": "A"}]}]})",
       "/tracks/0/binding"},
      {R"({"duration": 2, "tracks": [{"type": "Weights", "binding": "Plain", "clips": [{"start": 0, "duration": 2}]}]})",
       "/tracks/0/binding"},
      {R"({"duration": 2, "tracks": [{"type": "Camera", "binding": "Plain", "clips": [{"start": 0, "duration": 2, "camera": "Nowhere"}]}]})",
       "/tracks/0/clips/0/camera"},
      {R"({"duration": 2, "tracks": [{"type": "Signal", "signals": [{"time": 1, "events": [
          {"target": "Ghost", "component": "Counter", "operation": "Bump"}]}]}]})",
       "/tracks/0/signals/0/events/0/target"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A path of its own for each case, so that one case cannot pick up the asset of another.
    std::string path = "timelines/T" + std::to_string(n++) + ".json";
    Asset(c.text, path);
    // Keeps messages of earlier cases from satisfying the check at the end of the loop.
    log.Clear();
    ContentError error;
    EXPECT_FALSE(director->Prepare(path, error));
    EXPECT_EQ(error.file, path);
    EXPECT_EQ(error.pointer, c.pointer) << error.Text();
    EXPECT_FALSE(director->Play(path));
    EXPECT_FALSE(director->isPlaying());
    EXPECT_TRUE(log.Contains(path + ":" + c.pointer + ": ")) << error.Text();
  }
}

TEST_F(TimelineTest, MixerInputsCarryEachClipsWeightThroughItsEases) {
  auto* bound = engine.CreateObject("Label")->AddComponent<Counter>();
  // Input order is the clips' start order: "late" comes second although the file lists it first.
  Asset(R"({"duration": 4, "tracks": [{"type": "Weights", "binding": "Label", "clips": [
      {"start": 1, "duration": 2, "easeIn": 1, "fields": {"tag": "late"}},
      {"start": 0, "duration": 2, "easeIn": 0.5, "easeOut": 1, "fields": {"tag": "early"}}]}]})");
  // Play already makes the first evaluation, so the tags and row 0 exist before any frame.
  ASSERT_TRUE(director->Play("timelines/T.json"));
  EXPECT_EQ(weights.tags, (std::vector<std::string>{"early", "late"}));
  EXPECT_EQ(weights.lastBound, bound);
  // With the row from Play this makes 13 rows, the last at index 12 for 1.5 s.
  Frames(12);  // 0.125 s a row, 0 to 1.5 s
  // Turns a time into a row index, for example 1.25 / 0.125 = 10. The division is exact, so the
  // cast does not cut off a whole row.
  auto at = [&](double t) { return weights.rows.at(static_cast<std::size_t>(t / kDt)); };
  EXPECT_EQ(at(0), (std::vector<float>{0.0f, 0.0f}));
  // A quarter second into an ease of half a second gives 0.25 / 0.5 = 0.5.
  EXPECT_EQ(at(0.25), (std::vector<float>{0.5f, 0.0f}));
  EXPECT_EQ(at(0.75), (std::vector<float>{1.0f, 0.0f}));
  EXPECT_EQ(at(1.25), (std::vector<float>{0.75f, 0.25f}));  // the overlap: one fades out as the other comes in
  EXPECT_EQ(at(1.5), (std::vector<float>{0.5f, 0.5f}));
  // 12 + 20 = 32 frames of 0.125 s reach exactly 4 s, while the later clip has ended at 3 s.
  Frames(20);  // to the end: the last evaluation is at 4 s, outside every clip
  EXPECT_EQ(weights.rows.back(), (std::vector<float>{0.0f, 0.0f}));
}

// Follows one play from waking the object to its end, with a pause and a jump between. Neither may
// raise the stopped event, which must come once, at the end.
TEST_F(TimelineTest, PlayWakesTheContentAtOnceAndTheEndStopsOnce) {
  SceneObject* content = engine.CreateObject("Content");
  content->SetActive(false);
  int stops = 0;
  director->stopped.AddListener([&] { ++stops; });
  Asset(R"({"duration": 2, "tracks": [
      {"type": "Activation", "binding": "Content", "postPlayback": "Inactive", "clips": [{"start": 0, "duration": 2}]}]})");
  ASSERT_TRUE(director->Play("timelines/T.json"));
  EXPECT_TRUE(content->activeSelf());
  EXPECT_DOUBLE_EQ(director->duration(), 2.0);
  Frames(4);
  EXPECT_DOUBLE_EQ(director->time(), 0.5);
  director->Pause();
  Frames(4);
  EXPECT_DOUBLE_EQ(director->time(), 0.5);
  director->Play();  // goes on from the pause
  // Jumps to 1.9 s; the next frame would reach 2.025 s, so the timeline ends there and its time is
  // held at 2.0.
  director->SetTime(director->duration() - 0.1);
  EXPECT_TRUE(content->activeSelf());
  EXPECT_EQ(stops, 0);
  Frames(1);  // the last tenth of a second plays, and the end comes in this frame
  EXPECT_FALSE(content->activeSelf());
  EXPECT_FALSE(director->isPlaying());
  // More frames after the end would reveal a second stopped event or a time that still runs.
  Frames(8);
  EXPECT_EQ(stops, 1);
  EXPECT_DOUBLE_EQ(director->time(), 2.0);
}

// 12 frames are 1.5 s, but with Hold the time stays at 1.0 and the player still counts as playing.
// The object is off there because its clip ended at 0.5. With Loop, 1.25 s wraps to 0.25, which
// lies inside the clip again.
TEST_F(TimelineTest, HoldKeepsTheLastFrameAndLoopStartsAgain) {
  SceneObject* content = engine.CreateObject("Content");
  content->SetActive(false);
  int stops = 0;
  director->stopped.AddListener([&] { ++stops; });
  Asset(R"({"duration": 1, "tracks": [
      {"type": "Activation", "binding": "Content", "clips": [{"start": 0, "duration": 0.5}]}]})");
  // Chosen before Play, as is Loop further down.
  director->wrapMode = WrapMode::Hold;
  director->Play("timelines/T.json");
  Frames(12);
  EXPECT_TRUE(director->isPlaying());
  EXPECT_DOUBLE_EQ(director->time(), 1.0);
  EXPECT_FALSE(content->activeSelf());
  director->wrapMode = WrapMode::Loop;
  director->Play("timelines/T.json");
  Frames(10);  // 1.25 s: the second time round
  EXPECT_DOUBLE_EQ(director->time(), 0.25);
  EXPECT_TRUE(content->activeSelf());
  EXPECT_EQ(stops, 1);  // the held play, stopped by the new one
  director->Stop();
  EXPECT_FALSE(content->activeSelf());  // reverted: it was inactive before the play
  EXPECT_EQ(stops, 2);
}

// Playing forward runs each signal as the time passes it; the file lists 0.5 after 1, so file
// order does not matter. A jump forward runs only the signals marked retroactive, and a jump back
// runs none but lets them run again when passed.
TEST_F(TimelineTest, SignalsRunOnceWhenPassedAndAJumpRunsOnlyRetroactiveOnes) {
  auto* counter = engine.CreateObject("Target")->AddComponent<Counter>();
  auto* late = engine.CreateObject("Late")->AddComponent<Counter>();
  auto* retro = engine.CreateObject("Retro")->AddComponent<Counter>();
  Asset(R"({"duration": 2, "tracks": [{"type": "Signal", "signals": [
      {"time": 0, "events": [{"target": "Target", "component": "Counter", "operation": "Bump"}]},
      {"time": 1, "retroactive": true, "events": [{"target": "Retro", "component": "Counter", "operation": "Bump"}]},
      {"time": 0.5, "events": [{"target": "Late", "component": "Counter", "operation": "Bump"}]}]}]})");
  director->Play("timelines/T.json");
  EXPECT_EQ(counter->count, 1);  // a signal at 0 runs with the first evaluation
  // 2.5 s of frames for a timeline of 2 s, so the play has ended and each signal has had its one
  // chance.
  Frames(20);
  EXPECT_EQ(counter->count, 1);
  EXPECT_EQ(late->count, 1);
  EXPECT_EQ(retro->count, 1);
  director->Play("timelines/T.json");
  director->SetTime(1.5);  // jumps over 0.5 and 1
  EXPECT_EQ(late->count, 1);
  // The second call for this counter: the first came from the full play, this one from the jump
  // over 1 s.
  EXPECT_EQ(retro->count, 2);
  director->SetTime(0.25);  // back: nothing runs; passing them again does
  // Three frames go from 0.25 to 0.625 and so pass the signal at 0.5.
  Frames(3);
  EXPECT_EQ(late->count, 2);
}

// B covers 0 to 1.25 s and A starts at 1 s, so the cross-fade lasts the shared 0.25 s. At 1 s it
// has begun, and two frames later, at 1.25 s, it is over and A is the current state.
TEST_F(TimelineTest, AnimationClipsPlayStatesAndTheirOverlapIsACrossFade) {
  Animator& actor = Actor("Actor", kTwoStates);
  Asset(R"({"duration": 3, "tracks": [{"type": "Animation", "binding": "Actor", "clips": [
      {"start": 0, "duration": 1.25, "state": "B"}, {"start": 1, "duration": 2, "state": "A"}]}]})");
  director->Play("timelines/T.json");
  Frames(1);
  EXPECT_EQ(actor.GetCurrentStateName(), "B");
  Frames(7);  // 1 s: A comes in over the quarter second both clips share
  EXPECT_TRUE(actor.IsInTransition());
  EXPECT_EQ(actor.GetNextStateName(), "A");
  Frames(2);
  EXPECT_EQ(actor.GetCurrentStateName(), "A");
  EXPECT_FALSE(actor.IsInTransition());
  director->SetTime(0.5);  // a jump plays the state at once, at the clip's time
  Frames(1);
  EXPECT_EQ(actor.GetCurrentStateName(), "B");
  EXPECT_FALSE(actor.IsInTransition());
}

// The track names a controller of its own, which Play gives to the animator. When the timeline
// ends the animator must be without one again, as it was before.
TEST_F(TimelineTest, AnAnimatorWithoutControllerGetsTheTracksOwnUntilTheEnd) {
  auto* animator = engine.CreateObject("Actor")->AddComponent<Animator>();
  Asset(R"({"duration": 1, "tracks": [{"type": "Animation", "binding": "Actor",
      "controller": "animators/CutsceneActor.json", "clips": [{"start": 0, "duration": 1, "state": "Run"}]}]})");
  director->Play("timelines/T.json");
  // ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(animator->controllerAsset(), nullptr);
  EXPECT_EQ(animator->controllerAsset()->file, "animators/CutsceneActor.json");
  Frames(1);
  EXPECT_EQ(animator->GetCurrentStateName(), "Run");
  // Together with the frame before, 1.125 s, which is past the end at 1 s.
  Frames(8);
  EXPECT_FALSE(director->isPlaying());
  EXPECT_EQ(animator->controllerAsset(), nullptr);
}

TEST_F(TimelineTest, TransformKeysMoveTheObjectAndAJumpPastTheClipLeavesItsEndPose) {
  SceneObject* mover = engine.CreateObject("Mover");
  mover->transform().localPosition = {5, 5, 5};
  Asset(R"({"duration": 3, "tracks": [{"type": "Transform", "binding": "Mover", "restore": true, "clips": [
      {"start": 0, "duration": 1, "keys": [{"time": 0, "position": [0, 0, 0], "rotation": [0, 0, 0]},
                                           {"time": 1, "position": [2, 0, 0], "rotation": [0, 90, 0]}]}]}]})");
  director->Play("timelines/T.json");
  // Half a second is half way between the two keys: x = 1 and a yaw of 45 degrees.
  Frames(4);
  EXPECT_FLOAT_EQ(mover->transform().localPosition.x, 1.0f);
  EXPECT_NEAR(mover->transform().localEulerAngles().y, 45.0f, 1e-3f);
  // The clip ended at 1 s and the jump skips that moment, yet the object must still be put into
  // the pose of the last key, x = 2.
  director->SetTime(2.5);
  EXPECT_FLOAT_EQ(mover->transform().localPosition.x, 2.0f);
  mover->transform().localPosition.x = 7;  // after the clip the track leaves it alone
  Frames(1);
  EXPECT_FLOAT_EQ(mover->transform().localPosition.x, 7.0f);
  // The track has "restore" set, so stopping brings back the position from before the play, not
  // the 7 written by hand.
  director->Stop();
  EXPECT_EQ(mover->transform().localPosition, glm::vec3(5, 5, 5));
}

// A camera clip can name an object with a VirtualCamera or one with a render Camera; both kinds
// are used here. The track copies pose and field of view onto the main camera, blends where clips
// overlap, and at the end restores the original values and the brain.
TEST_F(TimelineTest, CameraClipsCutAndBlendTheCameraAndGiveItBack) {
  SceneObject* main = engine.CreateObject("Main Camera");
  auto* lens = main->AddComponent<render::Camera>();
  lens->fieldOfView = 60;
  main->transform().localPosition = {0, 9, -9};
  auto* brain = main->AddComponent<camera::CameraBrain>();
  SceneObject* left = engine.CreateObject("Left");
  auto* shot = left->AddComponent<camera::VirtualCamera>();  // a rig shot, switched off: its pose and lens
  shot->fieldOfView = 40;
  shot->SetEnabled(false);
  left->transform().localPosition = {0, 1, 0};
  SceneObject* right = engine.CreateObject("Right");
  right->AddComponent<render::Camera>()->fieldOfView = 20;
  right->transform().localPosition = {10, 1, 0};
  Asset(R"({"duration": 3, "tracks": [{"type": "Camera", "binding": "Main Camera", "blend": "Linear", "clips": [
      {"start": 0, "duration": 1, "camera": "Left"}, {"start": 0.5, "duration": 2, "camera": "Right"}]}]})");
  director->Play("timelines/T.json");
  EXPECT_EQ(main->transform().position(), glm::vec3(0, 1, 0));  // a cut onto the first camera
  EXPECT_FLOAT_EQ(lens->fieldOfView, 40.0f);
  EXPECT_FALSE(brain->enabled());  // the track drives the camera while it plays
  // The clips share 0.5 s to 1 s, so a linear blend is at one half: x between 0 and 10 is 5, and
  // the field of view between 40 and 20 is 30.
  Frames(6);                       // 0.75 s: half way through the overlap
  EXPECT_FLOAT_EQ(main->transform().position().x, 5.0f);
  EXPECT_FLOAT_EQ(lens->fieldOfView, 30.0f);
  // 26 frames in total are 3.25 s, past the end at 3 s.
  Frames(20);
  EXPECT_FALSE(director->isPlaying());
  EXPECT_EQ(main->transform().localPosition, glm::vec3(0, 9, -9));
  EXPECT_FLOAT_EQ(lens->fieldOfView, 60.0f);
  EXPECT_TRUE(brain->enabled());  // and the rig takes it back
}

// Starting another asset while one plays stops the first completely before the second touches the
// scene, so their effects do not mix.
TEST_F(TimelineTest, PlayingAnotherAssetEndsTheFirstBeforeTheSecondStarts) {
  SceneObject* first = engine.CreateObject("First");
  SceneObject* second = engine.CreateObject("Second");
  first->SetActive(false);
  second->SetActive(false);
  std::vector<std::string> order;
  // Records whether the second object was already awake when the event came; "stop(second on)"
  // would mean that the new timeline had started too early.
  director->stopped.AddListener([&] { order.push_back(second->activeSelf() ? "stop(second on)" : "stop"); });
  Asset(
      R"({"duration": 2, "tracks": [{"type": "Activation", "binding": "First", "clips": [{"start": 0, "duration": 2}]}]})",
      "timelines/A.json");
  Asset(
      R"({"duration": 2, "tracks": [{"type": "Activation", "binding": "Second", "clips": [{"start": 0, "duration": 2}]}]})",
      "timelines/B.json");
  director->Play("timelines/A.json");
  Frames(4);
  director->Play("timelines/B.json");
  EXPECT_EQ(order, (std::vector<std::string>{"stop"}));
  // Without a "postPlayback" setting the object goes back to the state it had before the play,
  // which was inactive.
  EXPECT_FALSE(first->activeSelf());
  EXPECT_TRUE(second->activeSelf());
  EXPECT_DOUBLE_EQ(director->time(), 0.0);
  EXPECT_EQ(director->playingAsset(), "timelines/B.json");
}

}  // namespace
}  // namespace engine::timeline
