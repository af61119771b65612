/*
 * Runs animators frame by frame in a real engine and checks the state machine from outside:
 * parameters, transitions, fades, jumps, root motion, hooks and loading. A typical test parses a
 * controller from text or loads a fixture, then alternates writes or requests with engine steps,
 * since an animator acts on them only in its next evaluation. The first step just enters a state.
 * Recording hooks write into one static journal, which the fixture sets and clears, so the order
 * of enter, update and exit can be compared as a list.
 */
#include <cmath>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/AnimationHooks.h"
#include "platform/animation/AnimationClasses.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/AnimatorControllerParser.h"
#include "platform/animation/HookRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryPreferenceStore.h"

namespace engine {
namespace {

using ::testing::ElementsAre;

constexpr float kDt = 0.125f;  // exact in binary, so normalised times below are exact

// Notes "LABEL.enter", "LABEL.update" and "LABEL.exit" into the test's journal.
class RecordingHook : public StateHook {
 public:
  // Filled from the hook's fields in the controller text, so one class can serve several states.
  std::string label;
  // Static because the hooks are created through the registry and not by the test, which therefore
  // has no instance to hand a journal to. Null means that notes are dropped.
  static inline std::vector<std::string>* journal = nullptr;

  void OnStateEnter(Animator&, int) override { Note("enter"); }
  void OnStateUpdate(Animator&, int) override { Note("update"); }
  void OnStateExit(Animator&, int) override { Note("exit"); }

 private:
  void Note(const char* what) {
    if (journal) journal->push_back(label + "." + what);
  }
};

// Writes a bool parameter from inside an update, to show when such a write is first seen by the
// transitions.
class RaiseOnUpdate : public StateHook {
 public:
  std::string parameter;
  void OnStateUpdate(Animator& animator, int) override { animator.SetBool(parameter, true); }
};

// Fails on entry only, so the frames after that show whether the state plays on.
class ThrowingHook : public StateHook {
 public:
  void OnStateEnter(Animator&, int) override { throw std::runtime_error("boom"); }
};

// Takes root motion over and keeps what the animator offered.
class RootMover : public Component {
 public:
  // Asks for the root motion callback; the animator then hands its motion over instead of moving
  // the object.
  RootMover() { ReceiveCallbacks(kAnimatorMove); }
  void OnAnimatorMove() override {
    auto* animator = sceneObject().GetComponent<Animator>();
    moves.push_back(animator->deltaPosition());
    velocity = animator->velocity();
  }
  std::vector<glm::vec3> moves;
  glm::vec3 velocity{0.0f};
};

std::string Rec(const std::string& label) {
  // Rec("A") gives a hook entry of class Recording whose label is A, ready to be put into a
  // state's hooks list.
  return R"({"class": "Recording", "fields": {"label": ")" + label + R"("}})";
}

// Joins engine, hooks and animation system in one fixture. The hooks made for these tests are
// registered beside the game's, under the names that the controller texts use.
class AnimatorTest : public ::testing::Test {
 protected:
  AnimatorTest() {
    RegisterEngineClasses(registry);
    RegisterAnimationClasses(registry);
    game::RegisterAnimationHooks(hooks);
    // Must come before any controller is parsed, since an unknown hook class or field is a parse
    // error.
    hooks.Add<RecordingHook>("Recording").Field("label", &RecordingHook::label);
    hooks.Add<RaiseOnUpdate>("RaiseOnUpdate").Field("parameter", &RaiseOnUpdate::parameter);
    hooks.Add<ThrowingHook>("Throwing");
    RecordingHook::journal = &journal;
  }
  // The body runs before the members are destroyed, so hooks that still fire during teardown write
  // nothing, and no pointer to this journal is left for the next test.
  ~AnimatorTest() override { RecordingHook::journal = nullptr; }

  // A refused text fails the test at this point with the parser's own message, yet an object is
  // still returned. Each call parses anew, so two animators made from one text do not share a
  // controller.
  std::shared_ptr<const AnimatorController> Controller(const std::string& text) {
    auto c = std::make_shared<AnimatorController>();
    ContentError error;
    EXPECT_TRUE(AnimatorControllerParser(hooks, "animators/Test.json").Parse(nlohmann::json::parse(text), *c, error))
        << error.Text();
    return c;
  }
  // Takes no step, so the animator has not entered a state yet and the caller decides what happens
  // before frame one. The name shows up in log messages.
  Animator& Make(const std::string& text, const std::string& name = "Actor") {
    auto* animator = engine.CreateObject(name)->AddComponent<Animator>();
    animator->SetController(Controller(text));
    return *animator;
  }
  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) engine.Step(dt);
  }

  std::vector<std::string> journal;
  ComponentRegistry registry;
  HookRegistry hooks;
  MemoryPreferenceStore prefs;
  // The engine is given pointers to the registry and preferences above it, and the system below
  // uses engine and assets; destruction in reverse order keeps each alive for as long as it is
  // used.
  Engine engine{&registry, &prefs};
  AnimatorAssets assets{CHECKPOINT_SOURCE_DIR "/tests/platform/fixtures", hooks};
  AnimationSystem system{engine, &assets};
};

TEST_F(AnimatorTest, ParametersStartAtTheirDefaultsKeepTheirTypesAndResetOnReenable) {
  auto& a = Make(R"({"parameters": [
      {"name": "f", "type": "float", "default": 0.5}, {"name": "i", "type": "int", "default": 3},
      {"name": "b", "type": "bool", "default": true}, {"name": "t", "type": "trigger"}, {"name": "z", "type": "float"}],
    "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
  // Read before any frame has run: SetController alone gives the parameters their defaults, and
  // those without one start at 0 or false.
  EXPECT_FLOAT_EQ(a.GetFloat("f"), 0.5f);
  EXPECT_EQ(a.GetInteger("i"), 3);
  EXPECT_TRUE(a.GetBool("b"));
  EXPECT_FALSE(a.GetBool("t"));
  EXPECT_EQ(a.GetFloat("z"), 0.0f);

  a.SetFloat("f", 2.5f);
  a.SetInteger("i", -4);
  a.SetBool("b", false);
  a.SetTrigger("t");
  EXPECT_FLOAT_EQ(a.GetFloat("f"), 2.5f);
  EXPECT_EQ(a.GetInteger("i"), -4);
  EXPECT_FALSE(a.GetBool("b"));
  EXPECT_TRUE(a.GetBool("t"));
  a.ResetTrigger("t");
  EXPECT_FALSE(a.GetBool("t"));

  LogCapture log;
  // A missing name reads as 0 and a write to it is dropped. Both calls use the same name, so the
  // warning is counted once for the two.
  EXPECT_EQ(a.GetFloat("missing"), 0.0f);
  a.SetFloat("missing", 1);
  // A write of the wrong type is refused, not converted: f keeps 2.5 instead of becoming 7.
  a.SetInteger("f", 7);
  a.SetTrigger("b");
  EXPECT_FLOAT_EQ(a.GetFloat("f"), 2.5f);
  EXPECT_FALSE(a.GetBool("b"));
  EXPECT_EQ(log.Count("warning: Animator on 'Actor': no parameter 'missing' in animators/Test.json"), 1);
  EXPECT_EQ(log.Count("parameter 'f' is of type float, not int"), 1);
  EXPECT_EQ(log.Count("parameter 'b' is of type bool, not trigger"), 1);

  // Enabling again puts the parameters back to their defaults, so f goes from 2.5 to 0.5.
  a.SetEnabled(false);
  a.SetEnabled(true);
  EXPECT_FLOAT_EQ(a.GetFloat("f"), 0.5f);
  EXPECT_EQ(a.GetInteger("i"), 3);
  EXPECT_TRUE(a.GetBool("b"));
}

TEST_F(AnimatorTest, TransitionsFireOnTheirConditions) {
  struct Case {
    const char* type;
    const char* defaultValue;  // JSON, or "" for none
    const char* condition;
    std::function<void(Animator&)> set;
    bool fires;
  };
  auto setBool = [](bool v) { return [v](Animator& a) { a.SetBool("p", v); }; };
  auto setInt = [](int v) { return [v](Animator& a) { a.SetInteger("p", v); }; };
  auto setFloat = [](float v) { return [v](Animator& a) { a.SetFloat("p", v); }; };
  // Each default leaves the condition false, so a switch can only come from the value written by
  // set. Greater and Less are strict: with a threshold of 2, the value 2 fires neither.
  const std::vector<Case> cases = {
      {"bool", "", R"({"parameter": "p"})", setBool(true), true},
      {"bool", "", R"({"parameter": "p", "mode": "True"})", setBool(false), false},
      {"bool", "true", R"({"parameter": "p", "mode": "False"})", setBool(false), true},
      {"bool", "true", R"({"parameter": "p", "mode": "False"})", setBool(true), false},
      {"int", "", R"({"parameter": "p", "mode": "Greater", "threshold": 2})", setInt(3), true},
      {"int", "", R"({"parameter": "p", "mode": "Greater", "threshold": 2})", setInt(2), false},
      {"int", "5", R"({"parameter": "p", "mode": "Less", "threshold": 2})", setInt(1), true},
      {"int", "5", R"({"parameter": "p", "mode": "Less", "threshold": 2})", setInt(2), false},
      {"int", "", R"({"parameter": "p", "mode": "Equals", "threshold": -2})", setInt(-2), true},
      {"int", "", R"({"parameter": "p", "mode": "Equals", "threshold": -2})", setInt(2), false},
      {"int", "2", R"({"parameter": "p", "mode": "NotEqual", "threshold": 2})", setInt(3), true},
      {"int", "2", R"({"parameter": "p", "mode": "NotEqual", "threshold": 2})", setInt(2), false},
      {"float", "", R"({"parameter": "p", "mode": "Greater", "threshold": 0.5})", setFloat(0.51f), true},
      {"float", "", R"({"parameter": "p", "mode": "Greater", "threshold": 0.5})", setFloat(0.5f), false},
      {"float", "1", R"({"parameter": "p", "mode": "Less", "threshold": 0.5})", setFloat(0.49f), true},
      {"float", "1", R"({"parameter": "p", "mode": "Less", "threshold": 0.5})", setFloat(0.5f), false},
      {"float", "", R"({"parameter": "p", "mode": "Equals", "threshold": 0.25})", setFloat(0.25f), true},
      {"float", "0.25", R"({"parameter": "p", "mode": "NotEqual", "threshold": 0.25})", setFloat(0.25f), false},
      {"trigger", "", R"({"parameter": "p"})", [](Animator& a) { a.SetTrigger("p"); }, true},
      {"trigger", "", R"({"parameter": "p", "mode": "True"})", [](Animator&) {}, false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.type) + " " + c.condition + " case " + std::to_string(i));
    // An empty default tests false on its first character and leaves the key out; "5" adds a
    // default of 5.
    std::string parameter = R"({"name": "p", "type": ")" + std::string(c.type) + "\"" +
                            (*c.defaultValue ? std::string(R"(, "default": )") + c.defaultValue : "") + "}";
    // Animators of earlier cases stay in the engine and keep playing, hence a separate name for
    // each.
    auto& a = Make(R"({"parameters": [)" + parameter + R"(], "layers": [{"name": "Base",
        "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [)" +
                       c.condition + "]}]}]}",
                   "Case" + std::to_string(i));
    Frames(1);  // enters A; the entry evaluation tests no transition
    c.set(a);
    Frames(1);
    EXPECT_EQ(a.IsInState(0, "B"), c.fires);
    EXPECT_EQ(a.IsInState(0, "A"), !c.fires);
  }
}

// A layer that found no transition to fire skips testing them again until a parameter changes:
// a change made after many quiet frames, by any kind of write, still fires on the next one.
TEST_F(AnimatorTest, ParameterChangedAfterQuietFramesFiresOnTheNextEvaluation) {
  struct Case {
    const char* parameter;
    const char* condition;
    std::function<void(Animator&)> noChange;  // writes the value the parameter already has
    std::function<void(Animator&)> change;
  };
  // In the damped case one write moves p only part of the way: after 0.125 s with a damping time
  // of 0.5 s it reaches about 0.09, so the threshold is as low as 0.01.
  const std::vector<Case> cases = {
      {R"({"name": "p", "type": "bool"})", R"({"parameter": "p"})", [](Animator& a) { a.SetBool("p", false); },
       [](Animator& a) { a.SetBool("p", true); }},
      {R"({"name": "p", "type": "int"})", R"({"parameter": "p", "mode": "Equals", "threshold": 4})",
       [](Animator& a) { a.SetInteger("p", 0); }, [](Animator& a) { a.SetInteger("p", 4); }},
      {R"({"name": "p", "type": "float"})", R"({"parameter": "p", "mode": "Greater", "threshold": 0.5})",
       [](Animator& a) { a.SetFloat("p", 0); }, [](Animator& a) { a.SetFloat("p", 1); }},
      {R"({"name": "p", "type": "float"})", R"({"parameter": "p", "mode": "Greater", "threshold": 0.01})",
       [](Animator& a) { a.SetFloat("p", 0, 0.5f, kDt); }, [](Animator& a) { a.SetFloat("p", 1, 0.5f, kDt); }},
      {R"({"name": "p", "type": "trigger"})", R"({"parameter": "p"})", [](Animator& a) { a.ResetTrigger("p"); },
       [](Animator& a) { a.SetTrigger("p"); }},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.parameter) + " case " + std::to_string(i));
    auto& a = Make(std::string(R"({"parameters": [)") + c.parameter + R"(], "layers": [{"name": "Base",
        "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "conditions": [)" +
                       c.condition + "]}]}]}",
                   "Quiet" + std::to_string(i));
    Frames(3);
    // Writing the value already held must not fire anything, and must not stop the real change
    // later from being noticed.
    c.noChange(a);
    Frames(2);
    EXPECT_TRUE(a.IsInState(0, "A"));
    c.change(a);
    Frames(1);
    EXPECT_TRUE(a.IsInState(0, "B"));
  }

  // A state left and entered again tests its transitions afresh: the way back to B fires at once.
  auto& again = Make(R"({"parameters": [{"name": "p", "type": "bool"}], "layers": [{"name": "Base",
      "states": [{"name": "A"}, {"name": "B"}, {"name": "C"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "p"}]},
                      {"from": "C", "to": "B", "conditions": [{"parameter": "p", "mode": "False"}]}]}]})",
                     "Again");
  Frames(3);
  // p is false throughout, so A has nothing to fire. The first frame enters C without testing, and
  // the second finds that p is false and goes to B.
  again.Play("C");
  Frames(1);
  EXPECT_TRUE(again.IsInState(0, "C"));
  Frames(1);
  EXPECT_TRUE(again.IsInState(0, "B"));
}

// An animator with nothing to decide only moves its times on. Through parameter writes, requests,
// speed changes, a disable and a new controller it must play exactly as a twin that takes the
// full evaluation every frame (kept from the short way by a root motion taker, which gets zeros).
TEST_F(AnimatorTest, ASteadyAnimatorPlaysExactlyAsOneEvaluatedInFullEveryFrame) {
  registry.Add<RootMover>("RootMover");
  // No state has a rootVelocity, so the taker on the second animator receives zeros and changes
  // nothing but the way of evaluation. Exit times, fades, loops and a trigger on two layers cover
  // the moments at which a short way could drift.
  const std::string text = R"({"parameters": [{"name": "Idle", "type": "bool"}, {"name": "wave", "type": "bool"},
      {"name": "t", "type": "trigger"}],
    "layers": [
      {"name": "Base", "states": [{"name": "Walk", "loop": true, "length": 0.7}, {"name": "Idle", "loop": true, "length": 2},
          {"name": "Hop", "length": 0.3, "speed": 1.5}],
       "transitions": [
         {"from": "Walk", "to": "Idle", "duration": 0.2, "conditions": [{"parameter": "Idle", "mode": "True"}]},
         {"from": "Idle", "to": "Walk", "duration": 0.2, "conditions": [{"parameter": "Idle", "mode": "False"}]},
         {"from": "Hop", "to": "Walk", "hasExitTime": true, "exitTime": 1, "duration": 0.1}]},
      {"name": "Arms", "states": [{"name": "Swing", "loop": true, "length": 0.9}, {"name": "Wave", "loop": true, "length": 0.5}],
       "transitions": [
         {"from": "Swing", "to": "Wave", "hasExitTime": true, "exitTime": 0.5, "conditions": [{"parameter": "wave"}]},
         {"from": "Wave", "to": "Swing", "conditions": [{"parameter": "t"}]}]}]})";
  Animator& steady = Make(text, "Steady");
  Animator& full = Make(text, "Full");
  full.sceneObject().AddComponent<RootMover>();
  struct Event {
    int frame;  // before this frame
    const char* what;
    std::function<void(Animator&)> apply;
  };
  // Must stay sorted by frame, as the loop below only moves forward. For wave at frame 55, Swing
  // has run 2.75 s, or about 3.06 loops of 0.9 s; its next mark is 3.5, at 3.15 s, which comes
  // before the trigger at frame 70.
  const std::vector<Event> events = {
      {20, "Idle on", [](Animator& a) { a.SetBool("Idle", true); }},
      {40, "Idle off", [](Animator& a) { a.SetBool("Idle", false); }},
      {41, "the same value again", [](Animator& a) { a.SetBool("Idle", false); }},
      // Past the Arms layer's exit time in quiet frames, then its condition: fires at the next mark.
      {55, "wave", [](Animator& a) { a.SetBool("wave", true); }},
      {70, "trigger", [](Animator& a) { a.SetTrigger("t"); }},
      {71, "wave off", [](Animator& a) { a.SetBool("wave", false); }},
      {80, "Play", [](Animator& a) { a.Play("Hop"); }},
      {95, "CrossFade", [](Animator& a) { a.CrossFade("Idle", 0.3f); }},
      {110, "faster", [](Animator& a) { a.speed = 1.75f; }},
      {120, "layer weight", [](Animator& a) { a.SetLayerWeight(1, 0.5f); }},
      {130, "Play on the second layer", [](Animator& a) { a.Play("Wave", 1, 0.25f); }},
      {140, "disabled", [](Animator& a) { a.SetEnabled(false); }},
      {145, "enabled again", [](Animator& a) { a.SetEnabled(true); }},
      {160, "Idle on after re-enabling", [](Animator& a) { a.SetBool("Idle", true); }},
      {175, "a new controller", [](Animator& a) { a.SetController(a.sharedController()); }},
  };
  std::size_t next = 0;
  for (int frame = 0; frame < 200; ++frame) {
    for (; next < events.size() && events[next].frame == frame; ++next) {
      events[next].apply(steady);
      events[next].apply(full);
    }
    Frames(1, 0.05f);
    SCOPED_TRACE(testing::Message() << "frame " << frame << " after " << (next ? events[next - 1].what : "no event"));
    for (int layer = 0; layer < 2; ++layer) {
      ASSERT_EQ(steady.GetCurrentStateName(layer), full.GetCurrentStateName(layer)) << "layer " << layer;
      ASSERT_EQ(steady.GetNextStateName(layer), full.GetNextStateName(layer)) << "layer " << layer;
      // Compared without tolerance: both ways must do the same arithmetic, or the times would
      // drift apart over 200 frames.
      ASSERT_EQ(steady.GetCurrentNormalizedTime(layer), full.GetCurrentNormalizedTime(layer)) << "layer " << layer;
      ASSERT_EQ(steady.GetNextNormalizedTime(layer), full.GetNextNormalizedTime(layer)) << "layer " << layer;
    }
    // Also equal only if both used up the trigger in the same frame.
    ASSERT_EQ(steady.GetBool("t"), full.GetBool("t"));
  }
  EXPECT_EQ(next, events.size());
}

// A steady animator still hands its (zero) root motion to a taker added while it walks, from the
// next frame on.
TEST_F(AnimatorTest, ASteadyAnimatorFindsARootMotionTakerAddedLater) {
  auto& a = Make(R"({"layers": [{"name": "Base", "states": [{"name": "Walk", "loop": true}]}]})");
  Frames(5);
  // The first frame after adding already calls the taker, so two frames give two moves.
  auto* mover = a.sceneObject().AddComponent<RootMover>();
  Frames(2);
  ASSERT_EQ(mover->moves.size(), 2u);
  EXPECT_EQ(mover->moves[1], glm::vec3(0.0f));
}

TEST_F(AnimatorTest, TriggerIsUsedUpOnlyByTheTransitionItFires) {
  // t alone cannot fire the transition and is left set for three frames; once go is true too, both
  // conditions hold and t is cleared by the switch.
  auto& a = Make(R"({"parameters": [{"name": "t", "type": "trigger"}, {"name": "go", "type": "bool"}],
    "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "t"}, {"parameter": "go"}]}]}]})");
  Frames(1);
  a.SetTrigger("t");
  Frames(3);
  EXPECT_TRUE(a.IsInState(0, "A"));  // every condition must hold
  EXPECT_TRUE(a.GetBool("t"));
  a.SetBool("go", true);
  Frames(1);
  EXPECT_TRUE(a.IsInState(0, "B"));
  EXPECT_FALSE(a.GetBool("t"));
}

TEST_F(AnimatorTest, AnyStateTransitionsComeFirstAndNeverReenterTheCurrentState) {
  // A to B is listed first and also waits for t, so reaching C shows that Any State transitions
  // are tried before the state's own.
  auto& a = Make(R"({"parameters": [{"name": "t", "type": "trigger"}],
    "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}, {"name": "C", "hooks": [)" +
                 Rec("C") +
                 R"(]}],
      "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "t"}]},
                      {"from": "Any State", "to": "C", "conditions": [{"parameter": "t"}]}]}]})");
  Frames(1);
  a.SetTrigger("t");
  Frames(1);
  EXPECT_TRUE(a.IsInState(0, "C"));
  // C is already playing and nothing leads out of it, so this trigger stays set. The journal shows
  // one entry followed by two plain updates.
  a.SetTrigger("t");
  Frames(2);
  EXPECT_TRUE(a.IsInState(0, "C"));
  EXPECT_TRUE(a.GetBool("t"));  // no transition took it
  EXPECT_THAT(journal, ElementsAre("C.enter", "C.update", "C.update"));
}

// The frame (counted from the one that enters A) whose evaluation switches to B, or -1 within `limit`.
int FramesUntilB(Animator& a, Engine& engine, int limit, const std::function<void(int)>& beforeFrame = {}) {
  // Counting starts at 1, and beforeFrame runs ahead of the step, so a write at frame 7 is seen by
  // the evaluation of frame 7. An empty function is skipped.
  for (int frame = 1; frame <= limit; ++frame) {
    if (beforeFrame) beforeFrame(frame);
    engine.Step(kDt);
    if (a.IsInState(0, "B")) return frame;
  }
  return -1;
}

TEST_F(AnimatorTest, ExitTimeIsAMomentInTheNormalisedTimeOfTheSource) {
  // Once: the evaluation after A's time reaches 0.5 switches (frame 5 at 0.125 a frame).
  auto& once = Make(R"({"layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.5}]}]})");
  EXPECT_EQ(FramesUntilB(once, engine, 20), 5);

  // Looping: a condition that comes true after the mark waits for the mark of the next loop (1.5).
  const std::string looping = R"({"parameters": [{"name": "go", "type": "bool"}],
      "layers": [{"name": "Base", "states": [{"name": "A", "loop": true}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.5,
                       "conditions": [{"parameter": "go"}]}]}]})";
  auto& late = Make(looping, "Late");
  // Six frames have put A at 0.75, past the mark. The mark of the second loop is 1.5, reached
  // after frame 12, so frame 13 switches.
  EXPECT_EQ(FramesUntilB(late, engine, 30,
                         [&](int frame) {
                           if (frame == 7) late.SetBool("go", true);  // A is at 0.75
                         }),
            13);

  // Not looping: the mark below 1 comes once, so a late condition never fires.
  auto& single = Make(R"({"parameters": [{"name": "go", "type": "bool"}],
      "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
      "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.5,
                       "conditions": [{"parameter": "go"}]}]}]})",
                      "Single");
  // At frame 7 the only mark, 0.5, lies behind. All 30 frames run without a switch, which leaves
  // the time at 30 * 0.125 = 3.75.
  EXPECT_EQ(FramesUntilB(single, engine, 30,
                         [&](int frame) {
                           if (frame == 7) single.SetBool("go", true);
                         }),
            -1);
  EXPECT_FLOAT_EQ(single.GetCurrentNormalizedTime(), 30 * kDt);  // it keeps counting past 1
}

TEST_F(AnimatorTest, TransitionFadeEntersTheNewStateAtOnceAndSwitchesCurrentWhenItEnds) {
  auto& a = Make(R"({"parameters": [{"name": "go", "type": "bool"}],
    "layers": [{"name": "Base", "states": [{"name": "A", "length": 2, "hooks": [)" +
                 Rec("A") + R"(]},
                                           {"name": "B", "hooks": [)" +
                 Rec("B") + R"(]}],
      "transitions": [{"from": "A", "to": "B", "duration": 0.25, "conditions": [{"parameter": "go"}]}]}]})");
  // Two frames so that A has entered and updated once before the fade, which makes the journal
  // below start with both.
  Frames(2);
  a.SetBool("go", true);
  Frames(1);  // the fade starts: 0.25 of A's 2 s is 0.5 s, four frames
  EXPECT_TRUE(a.IsInTransition());
  EXPECT_EQ(a.GetCurrentStateName(), "A");
  EXPECT_EQ(a.GetNextStateName(), "B");
  EXPECT_FLOAT_EQ(a.GetNextNormalizedTime(), kDt);
  Frames(2);
  EXPECT_EQ(a.GetCurrentStateName(), "A");
  Frames(1);
  EXPECT_FALSE(a.IsInTransition());
  // The fade covers frames 3 to 6. On its last frame A exits and B becomes current, keeping the 4
  // * 0.125 = 0.5 it gathered meanwhile.
  EXPECT_EQ(a.GetCurrentStateName(), "B");
  EXPECT_EQ(a.GetNextStateName(), "");
  EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(), 4 * kDt);
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("A.enter", "A.update",   // frames 1, 2
                                   "B.enter", "A.update",   // the fade starts
                                   "A.update", "B.update",  // both play
                                   "A.update", "B.update",  //
                                   "A.exit", "B.update",    // the fade ends
                                   "B.update"));
}

TEST_F(AnimatorTest, CrossFadeDurationIsAFractionOfTheSourceLength) {
  struct Case {
    float sourceLength;
    float duration;
    int framesInTransition;  // after the frame that starts it
  };
  // The seconds are source length times duration: 2 * 0.25 = 0.5 s is four frames, and as the
  // fourth ends the fade, three are counted. A duration of 0 switches in the starting frame.
  const Case cases[] = {{1, 0.5f, 3}, {2, 0.25f, 3}, {0.5f, 0.5f, 1}, {1, 0, 0}};
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(n);
    auto& a = Make(R"({"layers": [{"name": "Base", "states": [{"name": "A", "length": )" +
                       std::to_string(c.sourceLength) + R"(}, {"name": "B"}]}]})",
                   "Fade" + std::to_string(n++));
    Frames(1);
    a.CrossFade("B", c.duration);
    EXPECT_EQ(a.GetCurrentStateName(), "A");  // taken by the next evaluation
    int frames = 0;
    // The first step starts the fade, and each later one runs only while it lasts. The limit of 20
    // ends the loop should a fade never finish.
    for (Frames(1); a.IsInTransition() && frames < 20; Frames(1)) ++frames;
    EXPECT_EQ(frames, c.framesInTransition);
    EXPECT_EQ(a.GetCurrentStateName(), "B");
  }
}

TEST_F(AnimatorTest, PlayJumpsAtTheNextEvaluationLeavingTheOldStatesFirst) {
  auto& a = Make(R"({"layers": [{"name": "Base", "states": [
      {"name": "A", "hooks": [)" +
                 Rec("A") + R"(]}, {"name": "B", "hooks": [)" + Rec("B") + R"(]},
      {"name": "C", "hooks": [)" +
                 Rec("C") + R"(]}]}]})");
  Frames(1);
  // The start time is normalised, and the entering frame still moves it on: 0.5 + 0.125 = 0.625.
  a.Play("C", 0, 0.5f);
  EXPECT_EQ(a.GetCurrentStateName(), "A");
  Frames(1);
  EXPECT_EQ(a.GetCurrentStateName(), "C");
  EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(), 0.5f + kDt);
  EXPECT_THAT(journal, ElementsAre("A.enter", "A.exit", "C.enter"));

  journal.clear();
  a.Play("C");  // already playing alone: nothing happens
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("C.update"));
  EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(), 0.5f + 2 * kDt);
  journal.clear();
  a.Play("C", 0, 0);  // an explicit time restarts it
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("C.exit", "C.enter"));
  EXPECT_FLOAT_EQ(a.GetCurrentNormalizedTime(), kDt);

  journal.clear();
  // A enters at once while C keeps updating, so both are playing when the jump comes, and both get
  // an exit: C as the current state first, then A.
  a.CrossFade("A", 0.5f);
  Frames(1);
  a.Play("B");  // a jump ends the fade: both playing states exit
  Frames(1);
  EXPECT_THAT(journal, ElementsAre("A.enter", "C.update", "C.exit", "A.exit", "B.enter"));
  EXPECT_FALSE(a.IsInTransition());

  LogCapture log;
  // Requests that name no known state or layer are logged and dropped, and B plays on.
  a.Play("Nope");
  a.Play("A", 3);
  Frames(1);
  EXPECT_EQ(a.GetCurrentStateName(), "B");
  EXPECT_TRUE(log.Contains("warning: Animator on 'Actor': no state 'Nope' in layer 'Base'"));
  EXPECT_TRUE(log.Contains("no layer 3 to play 'A' on"));
}

TEST_F(AnimatorTest, PlayBeforeTheFirstEvaluationStartsTheLayerInThatState) {
  auto& a = Make(R"({"layers": [{"name": "Base", "defaultState": "A", "states": [
      {"name": "A", "hooks": [)" +
                 Rec("A") + R"(]}, {"name": "B", "hooks": [)" + Rec("B") + R"(]}]}]})");
  EXPECT_EQ(a.GetCurrentStateName(), "A");  // the default state is reported before it enters
  // Replaces the default state before it was ever entered, so A gets neither enter nor exit.
  a.Play("B");
  Frames(1);
  EXPECT_EQ(a.GetCurrentStateName(), "B");
  EXPECT_THAT(journal, ElementsAre("B.enter"));
}

TEST_F(AnimatorTest, DampedFloatApproachesItsTargetSmoothlyAndDeterministically) {
  const std::string text = R"({"parameters": [{"name": "f", "type": "float"}],
      "layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})";
  auto& a = Make(text, "A");
  auto& b = Make(text, "B");
  const float dt = 1.0f / 60.0f;
  float previous = 0;
  for (int step = 1; step <= 30; ++step) {
    // The damping moves on inside the call by the dt given, with no engine step needed, so two
    // animators given equal calls must match exactly.
    a.SetFloat("f", 1, 0.1f, dt);
    b.SetFloat("f", 1, 0.1f, dt);
    const float v = a.GetFloat("f");
    EXPECT_GT(v, previous) << step;
    EXPECT_LE(v, 1.0f) << step;
    EXPECT_EQ(v, b.GetFloat("f")) << step;
    // Critically damped from rest: 1 - (1 + 2t/T) e^(-2t/T) at one damping time T.
    if (step == 6) {
      // Step 6 is t = 0.1 s, one damping time, where the formula gives 1 - 3e^-2, about 0.594.
      EXPECT_NEAR(v, 1 - 3 * std::exp(-2.0f), 0.02f);
    }
    previous = v;
  }
  // Thirty steps are 0.5 s, five damping times, enough to come within 0.01 of the target.
  EXPECT_GT(previous, 0.99f);

  // Half the step, twice as many steps: nearly the same curve.
  auto& fine = Make(text, "Fine");
  // Both cover 0.1 s, as 12 * 1/120 equals 6 * 1/60.
  for (int step = 0; step < 12; ++step) fine.SetFloat("f", 1, 0.1f, dt / 2);
  auto& coarse = Make(text, "Coarse");
  for (int step = 0; step < 6; ++step) coarse.SetFloat("f", 1, 0.1f, dt);
  EXPECT_NEAR(fine.GetFloat("f"), coarse.GetFloat("f"), 0.01f);

  // A direct write stops the motion: damping towards the value written leaves it there.
  coarse.SetFloat("f", 0.2f);
  coarse.SetFloat("f", 0.2f, 0.1f, dt);
  EXPECT_FLOAT_EQ(coarse.GetFloat("f"), 0.2f);
  // With no time passed the value stays, and with no damping time it takes the target at once.
  coarse.SetFloat("f", 0.7f, 0.1f, 0);
  EXPECT_FLOAT_EQ(coarse.GetFloat("f"), 0.2f);
  coarse.SetFloat("f", 0.7f, 0, dt);
  EXPECT_FLOAT_EQ(coarse.GetFloat("f"), 0.7f);
}

// 2 m/s along local +z, which is 0.25 m per frame of 0.125 s.
const char* const kWalk = R"({"layers": [{"name": "Base", "states": [
    {"name": "Walk", "loop": true, "rootVelocity": [0, 0, 2]}]}]})";

TEST_F(AnimatorTest, RootMotionMovesTheObjectByTheRotatedRootVelocity) {
  struct Case {
    bool apply;
    float speed;
    float timeScale;
    float moved;  // metres along world +x in one frame
  };
  // Without applyRootMotion the motion is still worked out and readable, only the object stays
  // put. Animator speed scales it, 2 * 2 * 0.125 = 0.5, and a time scale of 0 stops it.
  const Case cases[] = {{true, 1, 1, 0.25f}, {false, 1, 1, 0}, {true, 2, 1, 0.5f}, {true, 1, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.apply << " " << c.speed << " " << c.timeScale);
    auto& a = Make(kWalk);
    a.applyRootMotion = c.apply;
    a.speed = c.speed;
    engine.time().timeScale = c.timeScale;
    a.transform().localPosition = {1, 0, 0};
    a.transform().localRotation = Transform::FromEuler({0, 90, 0});  // local +z is world +x
    Frames(1);
    const glm::vec3 offered = glm::vec3(2 * c.speed * kDt * c.timeScale, 0, 0);
    EXPECT_NEAR(glm::distance(a.deltaPosition(), offered), 0, 1e-5f);
    // With time stopped the velocity must be zero and not the result of dividing by a zero time
    // step.
    EXPECT_NEAR(glm::distance(a.velocity(), c.timeScale > 0 ? offered / kDt : glm::vec3(0)), 0, 1e-4f);
    EXPECT_NEAR(glm::distance(a.transform().position(), glm::vec3(1 + c.moved, 0, 0)), 0, 1e-5f);
    engine.Destroy(&a.sceneObject());
  }
}

TEST_F(AnimatorTest, ComponentTakingRootMotionGetsTheDeltaInsteadOfTheObjectMoving) {
  auto& a = Make(kWalk);
  a.applyRootMotion = true;
  a.transform().localRotation = Transform::FromEuler({0, 90, 0});
  // The flag is on, yet the position stays at 0: the motion goes to the component alone, already
  // turned to world +x by the object's rotation. Its velocity is 0.25 / 0.125 = 2.
  auto* mover = a.sceneObject().AddComponent<RootMover>();
  Frames(2);
  EXPECT_EQ(a.transform().position(), glm::vec3(0));
  ASSERT_EQ(mover->moves.size(), 2u);
  EXPECT_NEAR(glm::distance(mover->moves[1], glm::vec3(0.25f, 0, 0)), 0, 1e-5f);
  EXPECT_NEAR(glm::distance(mover->velocity, glm::vec3(2, 0, 0)), 0, 1e-4f);

  a.applyRootMotion = false;  // a handler takes root motion whatever the flag says
  Frames(1);
  EXPECT_EQ(mover->moves.size(), 3u);

  mover->SetEnabled(false);  // a disabled one takes nothing: the animator moves the object again
  a.applyRootMotion = true;
  Frames(1);
  EXPECT_EQ(mover->moves.size(), 3u);
  EXPECT_NEAR(a.transform().position().x, 0.25f, 1e-5f);
}

// The animator looks for root motion takers only on objects that have one: one added to, copied
// with or removed from the object while the animator plays is seen on the next evaluation.
TEST_F(AnimatorTest, RootMotionTakerAddedCopiedOrRemovedLaterIsSeenAtOnce) {
  registry.Add<RootMover>("RootMover");
  auto& a = Make(kWalk);
  a.applyRootMotion = true;
  Frames(2);
  EXPECT_NEAR(a.transform().position().z, 0.5f, 1e-5f);

  // From here the position stays at the 0.5 reached in the first two frames, as the new component
  // takes the motion.
  auto* mover = a.sceneObject().AddComponent<RootMover>();
  Frames(1);
  EXPECT_EQ(mover->moves.size(), 1u);
  EXPECT_NEAR(a.transform().position().z, 0.5f, 1e-5f);

  SceneObject* copy = engine.Instantiate(a.sceneObject());
  copy->GetComponent<Animator>()->SetController(a.sharedController());  // one set in code is not copied
  auto* copiedMover = copy->GetComponent<RootMover>();
  ASSERT_NE(copiedMover, nullptr);
  // The copy starts at the 0.5 of the original and its own mover takes its motion, with a move
  // list that starts empty.
  Frames(1);
  EXPECT_EQ(copiedMover->moves.size(), 1u);
  EXPECT_NEAR(copy->transform().position().z, 0.5f, 1e-5f);

  engine.Destroy(mover);  // skipped at once, freed at the end of the frame
  // Without its mover the original moves again from the first of these frames: 0.5 + 2 * 0.25 = 1.
  Frames(2);
  EXPECT_NEAR(a.transform().position().z, 1.0f, 1e-5f);
  EXPECT_EQ(copiedMover->moves.size(), 3u);  // the copy keeps its own
  EXPECT_NEAR(copy->transform().position().z, 0.5f, 1e-5f);
}

TEST_F(AnimatorTest, RootMotionBlendsDuringAFadeAndStopsPastTheEndOfAClipThatDoesNotLoop) {
  auto& a = Make(R"({"layers": [{"name": "Base", "states": [
      {"name": "Still", "loop": true}, {"name": "Run", "loop": true, "rootVelocity": [0, 0, 4]},
      {"name": "Lunge", "length": 0.25, "rootVelocity": [0, 0, 1]}]}]})");
  a.applyRootMotion = true;
  Frames(1);
  a.CrossFade("Run", 0.5f);  // 0.5 s, four frames: Run's share grows 0.25 a frame
  std::vector<float> steps;
  for (int i = 0; i < 5; ++i) {
    const float before = a.transform().position().z;
    Frames(1);
    steps.push_back(a.transform().position().z - before);
  }
  // Full speed is 4 * 0.125 = 0.5 m a frame, so the steps are 0.125, 0.25, 0.375 and 0.5, and then
  // stay at 0.5.
  const float full = 4 * kDt;
  ASSERT_EQ(steps.size(), 5u);
  for (int i = 0; i < 5; ++i)
    EXPECT_NEAR(steps[static_cast<std::size_t>(i)], full * std::min(1.0f, (i + 1) * 0.25f), 1e-5f);

  a.Play("Lunge");  // 0.25 s long: half of it a frame, then it holds its last pose
  steps.clear();
  for (int i = 0; i < 3; ++i) {
    const float before = a.transform().position().z;
    Frames(1);
    steps.push_back(a.transform().position().z - before);
  }
  // Two frames of 0.125 s use up the 0.25 s of the clip, moving 0.125 m each; the third adds
  // nothing.
  EXPECT_NEAR(steps[0], kDt, 1e-5f);
  EXPECT_NEAR(steps[1], kDt, 1e-5f);
  EXPECT_NEAR(steps[2], 0, 1e-6f);
}

TEST_F(AnimatorTest, ParametersWrittenByHooksAreSeenByTheNextEvaluationOnly) {
  auto& a = Make(R"({"parameters": [{"name": "go", "type": "bool"}], "layers": [
      {"name": "Writer", "states": [{"name": "X", "hooks": [{"class": "RaiseOnUpdate", "fields": {"parameter": "go"}}]}]},
      {"name": "Reader", "weight": 0.5, "states": [{"name": "P"}, {"name": "Q"}],
       "transitions": [{"from": "P", "to": "Q", "conditions": [{"parameter": "go"}]}]}]})");
  EXPECT_EQ(a.GetLayerIndex("Reader"), 1);
  EXPECT_FLOAT_EQ(a.GetLayerWeight(1), 0.5f);
  // The first frame only enters X. In the second its hook sets go, but Reader has already stayed
  // in P, although it comes after Writer in the list; the third frame moves it to Q.
  Frames(2);  // the second evaluation's update writes go after every layer has decided
  EXPECT_TRUE(a.GetBool("go"));
  EXPECT_TRUE(a.IsInState(1, "P"));
  Frames(1);
  EXPECT_TRUE(a.IsInState(1, "Q"));
}

TEST_F(AnimatorTest, AFailingHookIsLoggedAndTheOthersStillRun) {
  LogCapture log;
  auto& a = Make(R"({"layers": [{"name": "Base", "states": [{"name": "A", "hooks": [{"class": "Throwing"}, )" +
                 Rec("A") + "]}]}]}");
  Frames(2);
  // The exception is caught per hook: the recording hook after it still enters, and the state
  // plays on.
  EXPECT_TRUE(log.Contains("error: Throwing.OnStateEnter in state 'A' of Animator on 'Actor' failed: boom"));
  EXPECT_THAT(journal, ElementsAre("A.enter", "A.update"));
  EXPECT_TRUE(a.IsInState(0, "A"));
}

TEST_F(AnimatorTest, ContentAnimatorLoadsItsControllerOnceAndEachCopyPlaysOnItsOwn) {
  auto detached = std::make_unique<SceneObject>(engine, "Passenger");
  auto* original = detached->AddComponent<Animator>();
  // Set before Adopt, as that is when the controller is loaded from its path.
  original->controller = "animators/Locomotion.json";
  engine.Adopt(std::move(detached));
  ASSERT_NE(original->controllerAsset(), nullptr);
  Frames(1);
  EXPECT_EQ(original->GetCurrentStateName(), "Idle");

  SceneObject* copy = engine.Instantiate(original->sceneObject());
  auto* twin = copy->GetComponent<Animator>();
  ASSERT_NE(twin, nullptr);
  EXPECT_EQ(twin->controller, "animators/Locomotion.json");
  EXPECT_EQ(twin->controllerAsset(), original->controllerAsset());  // one cached asset
  // Only the twin gets the value. The asset is shared, but parameters and playing states belong to
  // each animator.
  twin->SetFloat("Forward", 1);
  Frames(5);
  EXPECT_EQ(twin->GetCurrentStateName(), "Walk");
  EXPECT_EQ(original->GetCurrentStateName(), "Idle");
  EXPECT_EQ(system.trackedCount(), 2u);
  engine.Destroy(copy);
  Frames(1);
  EXPECT_EQ(system.trackedCount(), 1u);
}

TEST_F(AnimatorTest, ControllerThatDoesNotLoadIsReportedOnceAndLeavesTheAnimatorIdle) {
  LogCapture log;
  auto detached = std::make_unique<SceneObject>(engine, "Broken");
  auto* a = detached->AddComponent<Animator>();
  a->controller = "animators/UnknownHook.json";
  engine.Adopt(std::move(detached));
  Frames(2);
  // Enabling again, writing and playing without a controller must add no further lines, which the
  // total of one line confirms.
  a->SetEnabled(false);
  a->SetEnabled(true);
  a->SetBool("check", true);
  a->Play("Idle");
  Frames(1);
  EXPECT_EQ(log.Count("error: Animator on 'Broken': animators/UnknownHook.json:/layers/0/states/0/hooks/0/class: "
                      "unknown state hook class 'Teleport'"),
            1);
  EXPECT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(a->controllerAsset(), nullptr);
  EXPECT_EQ(a->GetCurrentStateName(), "");
  EXPECT_FALSE(a->GetBool("check"));
}

TEST_F(AnimatorTest, RegisteredFieldsReadFromContent) {
  const ClassInfo* cls = registry.Find("Animator");
  ASSERT_NE(cls, nullptr);
  // Made through the registry, outside any object, with its fields then set by name from JSON.
  auto component = cls->create();
  FieldContext ctx;
  ctx.registry = &registry;
  const nlohmann::json fields = {
      {"controller", "animators/Locomotion.json"}, {"applyRootMotion", true}, {"speed", 1.5}};
  for (const auto& [field, value] : fields.items()) {
    const FieldInfo* info = cls->FindField(field);
    ASSERT_NE(info, nullptr) << field;
    EXPECT_TRUE(info->read(*component, value, ctx)) << ctx.error;
  }
  auto& a = static_cast<Animator&>(*component);
  EXPECT_EQ(a.controller, "animators/Locomotion.json");
  EXPECT_TRUE(a.applyRootMotion);
  EXPECT_FLOAT_EQ(a.speed, 1.5f);
  EXPECT_NE(cls->FindOperation("SetTrigger"), nullptr);
}

}  // namespace
}  // namespace engine
