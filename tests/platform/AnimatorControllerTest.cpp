/*
 * Checks how controller text becomes a resolved controller, and how faults in it are reported. One
 * path loads fixture files through the asset store, which also caches them by path; the other
 * feeds small JSON texts straight to the parser. Both report through a ContentError holding the
 * file, a JSON pointer to the faulty place and a message, and the tables of cases compare all
 * three. A failed parse must leave the output object as it was.
 */
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/actors/AnimationHooks.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorControllerParser.h"
#include "platform/animation/HookRegistry.h"

namespace engine {
namespace {

using ::testing::HasSubstr;

const char* const kFixtures = CHECKPOINT_SOURCE_DIR "/tests/platform/fixtures";

// Gives the tests a hook registry with the game's state hooks in it, as the parser looks up each
// hook class and its fields there.
class AnimatorControllerTest : public ::testing::Test {
 protected:
  // Registered before any parsing: the cases for w4rt and m_AnimatorSetBool expect faults in their
  // fields, and would stop at an unknown class without this.
  AnimatorControllerTest() { game::RegisterAnimationHooks(hooks); }

  bool Parse(const std::string& text, AnimatorController& out, ContentError& error) {
    // The file name is only a label for errors here; the content comes from the text. That text
    // must be well-formed JSON, since json::parse throws otherwise.
    return AnimatorControllerParser(hooks, "animators/Test.json").Parse(nlohmann::json::parse(text), out, error);
  }

  HookRegistry hooks;
};

// A valid controller around one layer body; cases splice their fault into it.
std::string WithLayer(const std::string& parameters, const std::string& states, const std::string& transitions) {
  // The pieces go in unescaped between the list brackets, so an empty string gives an empty list,
  // and several entries are joined with commas by the caller.
  return R"({"parameters": [)" + parameters + R"(], "layers": [{"name": "Base", "states": [)" + states +
         R"(], "transitions": [)" + transitions + "]}]}";
}

TEST_F(AnimatorControllerTest, ReadsTheFixtureWithItsDefaultsAndReferences) {
  AnimatorAssets assets(kFixtures, hooks);
  ContentError error;
  auto c = assets.Load("animators/Locomotion.json", error);
  // Stops here on a failed load, because everything below reads through the pointer.
  ASSERT_TRUE(c) << error.Text();
  EXPECT_EQ(c->file, "animators/Locomotion.json");
  ASSERT_EQ(c->layers.size(), 1u);
  const auto& layer = c->layers[0];
  EXPECT_EQ(layer.weight, 1.0f);
  EXPECT_EQ(layer.states[static_cast<std::size_t>(layer.defaultState)].name, "Idle");
  // Indices follow the order in the fixture file, so moving a state or transition there breaks
  // these checks.
  const auto& jump = layer.states[2];
  EXPECT_FALSE(jump.loop);
  EXPECT_EQ(jump.speed, 1.0f);
  EXPECT_EQ(jump.length, 0.5f);
  // A state without a rootVelocity keeps the optional empty, which is not the same as a zero
  // vector.
  EXPECT_FALSE(jump.rootVelocity.has_value());
  ASSERT_EQ(jump.hooks.size(), 1u);
  EXPECT_EQ(jump.hooks[0].cls->name, "m_AnimatorSetBool");
  // The hook remembers where in the file it was declared.
  EXPECT_EQ(jump.hooks[0].pointer, "/layers/0/states/2/hooks/0");
  EXPECT_EQ(layer.states[1].rootVelocity, glm::vec3(0, 0, 1.5f));

  const auto& anyToJump = layer.transitions[2];
  // A start from any state is a reserved value in place of a state index, while the target and the
  // condition's parameter are resolved from names to indices.
  EXPECT_EQ(anyToJump.from, AnimatorController::kFromAnyState);
  EXPECT_EQ(anyToJump.to, 2);
  ASSERT_EQ(anyToJump.conditions.size(), 2u);
  EXPECT_EQ(anyToJump.conditions[0].parameter, c->FindParameter("Jump"));
  EXPECT_EQ(anyToJump.conditions[1].mode, ConditionMode::True);
  EXPECT_FALSE(anyToJump.hasExitTime);
  const auto& idleToWalk = layer.transitions[0];
  EXPECT_EQ(idleToWalk.conditions[0].mode, ConditionMode::Greater);
  EXPECT_FLOAT_EQ(idleToWalk.conditions[0].threshold, 0.1f);
  EXPECT_FLOAT_EQ(idleToWalk.duration, 0.25f);
  // The declared default is stored under the parameter's own type, here defaultInt for Lane and
  // defaultBool for OnGround.
  EXPECT_EQ(c->parameters[static_cast<std::size_t>(c->FindParameter("Lane"))].defaultInt, 2);
  EXPECT_TRUE(c->parameters[static_cast<std::size_t>(c->FindParameter("OnGround"))].defaultBool);
}

TEST_F(AnimatorControllerTest, AssetsAreCachedPerPathAndCodeBuiltOnesCanBeAdded) {
  AnimatorAssets assets(kFixtures, hooks);
  ContentError error;
  auto first = assets.Load("animators/Locomotion.json", error);
  auto second = assets.Load("animators/Locomotion.json", error);
  ASSERT_TRUE(first);
  // The same address, not just equal content, shows that the second load came from the cache.
  EXPECT_EQ(first.get(), second.get());

  auto built = std::make_shared<AnimatorController>();
  // An added controller is found under its path by later loads, just as one read from disk.
  assets.Add("animators/Built.json", built);
  EXPECT_EQ(assets.Load("animators/Built.json", error).get(), built.get());
  EXPECT_TRUE(error.empty());
}

TEST_F(AnimatorControllerTest, FileFaultsNameTheFile) {
  AnimatorAssets assets(kFixtures, hooks);
  // An empty pointer stands for a fault of the file as a whole: it is absent, unreadable as JSON
  // or named by a path that is refused. Only the unknown hook lies at a place inside valid JSON.
  struct Case {
    const char* path;
    const char* pointer;
    const char* message;
  };
  const Case cases[] = {
      {"animators/Missing.json", "", "no such file"},
      {"animators/BadSyntax.json", "", "invalid JSON: parse error at line 3"},
      {"animators/UnknownHook.json", "/layers/0/states/0/hooks/0/class", "unknown state hook class 'Teleport'"},
      {"../platform/fixtures/animators/Locomotion.json", "", "relative to the content folder"},
      {"/etc/passwd", "", "relative to the content folder"},
      {"", "", "relative to the content folder"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ContentError error;
    EXPECT_EQ(assets.Load(c.path, error), nullptr);
    // The file in the error is the path exactly as it was asked for, even when that path is
    // refused or empty.
    EXPECT_EQ(error.file, c.path);
    EXPECT_EQ(error.pointer, c.pointer);
    EXPECT_THAT(error.message, HasSubstr(c.message));
  }
}

TEST_F(AnimatorControllerTest, BadContentFailsWithTheFileAndPointerOfTheFault) {
  // Valid building blocks, so that the fault a case is about is the one that gets reported.
  const std::string idle = R"({"name": "Idle"})";
  const std::string two = R"({"name": "A"}, {"name": "B"})";
  const std::string flag = R"({"name": "go", "type": "bool"})";
  const std::string number = R"({"name": "n", "type": "int"})";
  const std::string amount = R"({"name": "f", "type": "float"})";
  // extra must start with a comma, as it follows the last key of the transition.
  auto AtoB = [](const std::string& extra) { return R"({"from": "A", "to": "B")" + extra + "}"; };
  struct Case {
    std::string json;
    const char* pointer;
    const char* message;
  };
  // A missing key is reported at the object that lacks it, a bad value at the value itself: a
  // layer without a name gives /layers/0, a repeated name /layers/1/name. For duplicates it is the
  // second entry that is blamed. Whole numbers are checked by parameter type, so a threshold of
  // 0.5 fails on an int parameter.
  const std::vector<Case> cases = {
      {"[]", "", "expected an animator controller object"},
      {R"({"parameters": []})", "", "needs \"layers\""},
      {R"({"layers": []})", "/layers", "at least one layer"},
      {R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}], "extra": 1})", "/extra", "unknown key"},
      {R"({"layers": [{"name": "Base", "states": []}]})", "/layers/0/states", "at least one state"},
      {R"({"layers": [{"states": [{"name": "Idle"}]}]})", "/layers/0", "a layer needs a \"name\""},
      {R"({"layers": [{"name": "L", "states": [{"name": "Idle"}]}, {"name": "L", "states": [{"name": "Idle"}]}]})",
       "/layers/1/name", "layer 'L' is declared twice"},
      {R"({"layers": [{"name": "Base", "weight": 2, "states": [{"name": "Idle"}]}]})", "/layers/0/weight",
       "between 0 and 1"},
      {R"({"layers": [{"name": "Base", "defaultState": "Run", "states": [{"name": "Idle"}]}]})",
       "/layers/0/defaultState", "no state 'Run' in layer 'Base'"},
      {WithLayer(R"({"name": "p", "type": "double"})", idle, ""), "/parameters/0/type",
       "expected one of float, int, bool, trigger"},
      {WithLayer(flag + "," + flag, idle, ""), "/parameters/1/name", "parameter 'go' is declared twice"},
      {WithLayer(R"({"name": "t", "type": "trigger", "default": true})", idle, ""), "/parameters/0/default",
       "a trigger has no default"},
      {WithLayer(R"({"name": "b", "type": "bool", "default": 1})", idle, ""), "/parameters/0/default",
       "expected true or false"},
      {WithLayer(R"({"name": "i", "type": "int", "default": 1.5})", idle, ""), "/parameters/0/default",
       "expected an integer"},
      {WithLayer(R"({"name": "", "type": "int"})", idle, ""), "/parameters/0/name", "the name is empty"},
      {WithLayer("", R"({"name": "Idle", "spin": 1})", ""), "/layers/0/states/0/spin", "unknown key in a state"},
      {WithLayer("", R"({"name": "Idle", "length": 0})", ""), "/layers/0/states/0/length", "more than 0 seconds"},
      {WithLayer("", R"({"name": "Idle", "speed": "fast"})", ""), "/layers/0/states/0/speed", "expected a number"},
      {WithLayer("", R"({"name": "Idle", "rootVelocity": [0, 1]})", ""), "/layers/0/states/0/rootVelocity",
       "expected a list of 3 numbers"},
      {WithLayer("", idle + "," + idle, ""), "/layers/0/states/1/name", "state 'Idle' is declared twice"},
      {WithLayer("", R"({"name": "Any State"})", ""), "/layers/0/states/0/name", "reserved"},
      {WithLayer("", R"({"name": "Idle", "hooks": [{"class": "Nope"}]})", ""), "/layers/0/states/0/hooks/0/class",
       "unknown state hook class 'Nope'"},
      {WithLayer("", R"({"name": "Idle", "hooks": [{"fields": {}}]})", ""), "/layers/0/states/0/hooks/0",
       "needs a \"class\""},
      {WithLayer("", R"({"name": "Idle", "hooks": [{"class": "w4rt", "fields": {"x": 1}}]})", ""),
       "/layers/0/states/0/hooks/0/fields/x", "state hook class 'w4rt' has no field 'x'"},
      {WithLayer("", R"({"name": "Idle", "hooks": [{"class": "m_AnimatorSetBool", "fields": {"BoolUpdate": 1}}]})", ""),
       "/layers/0/states/0/hooks/0/fields/BoolUpdate", "expected true or false"},
      {WithLayer(flag, two, R"({"from": "A", "to": "C", "conditions": [{"parameter": "go"}]})"),
       "/layers/0/transitions/0/to", "no state 'C' in layer 'Base'"},
      {WithLayer(flag, two, R"({"from": "Z", "to": "B", "conditions": [{"parameter": "go"}]})"),
       "/layers/0/transitions/0/from", "no state 'Z' in layer 'Base'"},
      {WithLayer(flag, two, R"({"to": "B", "conditions": [{"parameter": "go"}]})"), "/layers/0/transitions/0",
       "needs \"from\""},
      {WithLayer(flag, two, R"({"from": "A", "to": "A", "conditions": [{"parameter": "go"}]})"),
       "/layers/0/transitions/0/to", "cannot lead back"},
      {WithLayer(flag, two, R"({"from": "A", "to": "B", "duration": 0.2})"), "/layers/0/transitions/0",
       "needs a condition or an exit time"},
      {WithLayer(flag, two, AtoB(R"(, "exitTime": 0.5, "conditions": [{"parameter": "go"}])")),
       "/layers/0/transitions/0/exitTime", "needs \"hasExitTime\": true"},
      {WithLayer(flag, two, AtoB(R"(, "hasExitTime": true, "duration": -1)")), "/layers/0/transitions/0/duration",
       "must not be negative"},
      {WithLayer(flag, two, AtoB(R"(, "hasExitTime": true, "offset": 1.5)")), "/layers/0/transitions/0/offset",
       "between 0 and 1"},
      {WithLayer(flag, two, AtoB(R"(, "conditions": [{"parameter": "gone"}])")),
       "/layers/0/transitions/0/conditions/0/parameter", "no parameter 'gone' is declared"},
      {WithLayer(flag, two, AtoB(R"(, "conditions": [{"parameter": "go", "mode": "Greater"}])")),
       "/layers/0/transitions/0/conditions/0/mode", "a condition on a bool takes True or False"},
      {WithLayer(flag, two, AtoB(R"(, "conditions": [{"parameter": "go", "threshold": 1}])")),
       "/layers/0/transitions/0/conditions/0/threshold", "a condition on a bool has no threshold"},
      {WithLayer(amount, two, AtoB(R"(, "conditions": [{"parameter": "f", "threshold": 1}])")),
       "/layers/0/transitions/0/conditions/0", "a condition on a number needs a \"mode\""},
      {WithLayer(amount, two, AtoB(R"(, "conditions": [{"parameter": "f", "mode": "True", "threshold": 1}])")),
       "/layers/0/transitions/0/conditions/0/mode", "takes one of Greater, Less, Equals, NotEqual"},
      {WithLayer(amount, two, AtoB(R"(, "conditions": [{"parameter": "f", "mode": "Less"}])")),
       "/layers/0/transitions/0/conditions/0", "needs a \"threshold\""},
      {WithLayer(number, two, AtoB(R"(, "conditions": [{"parameter": "n", "mode": "Equals", "threshold": 0.5}])")),
       "/layers/0/transitions/0/conditions/0/threshold", "expected an integer"},
      {WithLayer(R"({"name": "t", "type": "trigger"})", two,
                 AtoB(R"(, "conditions": [{"parameter": "t", "mode": "False"}])")),
       "/layers/0/transitions/0/conditions/0/mode", "a condition on a trigger takes no mode"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A fresh output and error for each case, so nothing carries over from the one before. The
    // name set here is a marker that a failed parse must not overwrite.
    AnimatorController out;
    out.file = "untouched";
    ContentError error;
    EXPECT_FALSE(Parse(c.json, out, error));
    EXPECT_EQ(error.pointer, c.pointer);
    EXPECT_THAT(error.message, HasSubstr(c.message));
    // The full text joins file, pointer and message with colons. With an empty pointer two colons
    // meet, as in animators/Test.json:: expected an animator controller object.
    EXPECT_EQ(error.Text(), "animators/Test.json:" + std::string(c.pointer) + ": " + error.message);
    EXPECT_EQ(out.file, "untouched");  // nothing half-applied
    EXPECT_TRUE(out.layers.empty());
  }
}

}  // namespace
}  // namespace engine
