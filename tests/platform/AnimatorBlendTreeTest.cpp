/*
 * Checks blend trees, states whose motion is mixed from several motions by one or two float
 * parameters, and the errors the parser gives for bad ones. Text goes through the parser into a
 * controller, the controller goes onto an animator, and an engine step then gives one frame of
 * root motion to compare with a velocity times the frame time. Parameters must be written before
 * the step that is to use them. The fault test stops at the parser and reads only the error it
 * fills in.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/AnimatorControllerParser.h"
#include "platform/animation/HookRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/MemoryPreferenceStore.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

constexpr float kDt = 0.125f;

// Idle, walk and run along "Forward", with a turning walk on each side along "Turn".
const char* const kLocomotion = R"({
  "parameters": [{"name": "Forward", "type": "float"}, {"name": "Turn", "type": "float"},
                 {"name": "Speed", "type": "float"}, {"name": "On", "type": "bool"}],
  "layers": [{"name": "Base", "states": [
    {"name": "Line", "loop": true, "blendTree": {"parameters": ["Speed"], "motions": [
      {"position": 0, "length": 2},
      {"position": 0.5, "rootVelocity": [0, 0, 1.5], "length": 1},
      {"position": 1, "rootVelocity": [0, 0, 5], "length": 0.5}]}},
    {"name": "Grounded", "loop": true, "blendTree": {"parameters": ["Forward", "Turn"], "motions": [
      {"position": [0, 0], "length": 2},
      {"position": [0.5, 0], "rootVelocity": [0, 0, 1.5], "length": 1},
      {"position": [1, 0], "rootVelocity": [0, 0, 5], "length": 0.5},
      {"position": [0.5, -1], "rootVelocity": [-0.5, 0, 1], "length": 1},
      {"position": [0.5, 1], "rootVelocity": [0.5, 0, 1], "length": 1}]}}],
    "transitions": [{"from": "Line", "to": "Grounded", "conditions": [{"parameter": "On"}]}]}]})";

class AnimatorBlendTreeTest : public ::testing::Test {
 protected:
  AnimatorBlendTreeTest() { RegisterEngineClasses(registry); }

  // Returns null and leaves the reason in error when the content is refused. The text must still
  // be well-formed JSON, because json::parse throws on a syntax error before the parser is
  // reached.
  std::shared_ptr<const AnimatorController> Controller(const std::string& text, ContentError& error) {
    auto c = std::make_shared<AnimatorController>();
    if (!AnimatorControllerParser(hooks, "animators/Test.json").Parse(nlohmann::json::parse(text), *c, error))
      return nullptr;
    return c;
  }
  Animator& Make() {
    ContentError error;
    auto controller = Controller(kLocomotion, error);
    EXPECT_TRUE(controller) << error.Text();
    auto* animator = engine.CreateObject("Walker")->AddComponent<Animator>();
    animator->SetController(controller);
    engine.Step(kDt);  // enters the default state
    return *animator;
  }
  // Root displacement of one frame at the given parameters.
  glm::vec3 Motion(Animator& a, float forward, float turn) {
    a.SetFloat("Forward", forward);
    a.SetFloat("Turn", turn);
    // Speed follows forward, so the same call drives both Line, which blends by Speed, and
    // Grounded, which blends by Forward and Turn.
    a.SetFloat("Speed", forward);
    engine.Step(kDt);
    return a.deltaPosition();
  }

  ComponentRegistry registry;
  HookRegistry hooks;
  MemoryPreferenceStore prefs;
  // Members are built in this order and destroyed in reverse, so the registry and preferences
  // outlive the engine that is given pointers to them, and the engine and assets outlive the
  // system.
  Engine engine{&registry, &prefs};
  AnimatorAssets assets{".", hooks};
  AnimationSystem system{engine, &assets};
};

TEST_F(AnimatorBlendTreeTest, OneParameterBlendsTheTwoMotionsAroundItAndHoldsTheEnds) {
  Animator& a = Make();
  struct Case {
    float speed, metresPerSecond;
  };
  // Between two positions the velocities mix linearly: 0.75 is halfway from 0.5 to 1, giving (1.5
  // + 5) / 2 = 3.25. Outside the range, -1 and 3 play as the ends 0 and 1.
  for (Case c :
       {Case{-1, 0}, Case{0, 0}, Case{0.25f, 0.75f}, Case{0.5f, 1.5f}, Case{0.75f, 3.25f}, Case{1, 5}, Case{3, 5}}) {
    SCOPED_TRACE(c.speed);
    EXPECT_NEAR(Motion(a, c.speed, 0).z, c.metresPerSecond * kDt, 1e-5f);
  }
  // The loop length is blended too: at 0.75 one loop takes 0.75 s, so a frame moves 1/6 of it.
  float before = a.GetCurrentNormalizedTime(0);
  Motion(a, 0.75f, 0);
  EXPECT_NEAR(a.GetCurrentNormalizedTime(0) - before, kDt / 0.75f, 1e-5f);
}

TEST_F(AnimatorBlendTreeTest, TwoParametersGiveEachMotionAtItsPlaceAndAreSmoothBetween) {
  Animator& a = Make();
  a.SetBool("On", true);
  // The transition gives no duration, so this one step is enough to be in Grounded.
  engine.Step(kDt);
  ASSERT_EQ(a.GetCurrentStateName(0), "Grounded");
  EXPECT_NEAR(Motion(a, 1, 0).z, 5 * kDt, 1e-5f);
  glm::vec3 left = Motion(a, 0.5f, -1);
  EXPECT_NEAR(left.x, -0.5f * kDt, 1e-5f);
  EXPECT_NEAR(left.z, 1 * kDt, 1e-5f);
  EXPECT_NEAR(glm::length(Motion(a, 0, 0)), 0, 1e-6f);

  // Sweeping the parameters in small steps never makes the root motion jump.
  glm::vec3 last = Motion(a, 0, 0);
  // Forward rises by 0.005 a step while Turn runs through one full sine wave. The limit is 0.05 *
  // 0.125 * 5 = 0.03125 m, a velocity change below 0.25 m/s per step.
  for (int i = 1; i <= 200; ++i) {
    float s = static_cast<float>(i) / 200.0f;
    glm::vec3 now = Motion(a, s, std::sin(s * 6.283f));
    EXPECT_LT(glm::distance(now, last), 0.05f * kDt * 5) << "at step " << i;
    last = now;
  }
}

TEST_F(AnimatorBlendTreeTest, BadBlendTreesNameTheirPlace) {
  // extra is spliced in beside the blend tree, so it must start with a comma; the last case uses
  // it to give the state a rootVelocity as well.
  auto tree = [](const std::string& body, const std::string& extra = "") {
    return R"({"parameters": [{"name": "F", "type": "float"}, {"name": "B", "type": "bool"}],
      "layers": [{"name": "Base", "states": [{"name": "S")" +
           extra + R"(, "blendTree": )" + body + "}]}]}";
  };
  struct Case {
    std::string json;
    const char* pointer;
    const char* message;
  };
  const std::vector<Case> cases = {
      {tree(R"({"parameters": ["G"], "motions": [{"position": 0}]})"), "/layers/0/states/0/blendTree/parameters/0",
       "no parameter"},
      {tree(R"({"parameters": ["B"], "motions": [{"position": 0}]})"), "/layers/0/states/0/blendTree/parameters/0",
       "not a float"},
      {tree(R"({"parameters": ["F"], "motions": [{"position": 1}, {"position": 0.5}]})"),
       "/layers/0/states/0/blendTree/motions/1/position", "increase"},
      {tree(R"({"parameters": ["F"], "motions": []})"), "/layers/0/states/0/blendTree/motions", "1 to 16"},
      {tree(R"({"parameters": ["F"], "motions": [{"position": 0, "length": 0}]})"),
       "/layers/0/states/0/blendTree/motions/0/length", "more than 0"},
      {tree(R"({"parameters": ["F"], "motions": [{"position": 0}]})", R"(, "rootVelocity": [0, 0, 1])"),
       "/layers/0/states/0/blendTree", "not both"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    ContentError error;
    EXPECT_FALSE(Controller(c.json, error));
    // The pointer must match exactly, while the message needs only to contain the words given.
    EXPECT_EQ(error.pointer, c.pointer);
    EXPECT_THAT(error.message, HasSubstr(c.message));
  }
}

}  // namespace
}  // namespace engine
