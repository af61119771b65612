// The game's two state hooks, played through a controller as content states them.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/actors/AnimationHooks.h"
#include "game/actors/m_AnimatorSetBool.h"
#include "platform/animation/AnimationClasses.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/AnimatorControllerParser.h"
#include "platform/animation/HookRegistry.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/MemoryPreferenceStore.h"

namespace engine {
namespace {

// Plays the hooks on an animator that finds its controller by path, the way content does, rather
// than being handed one.
class AnimatorGameHooksTest : public ::testing::Test {
 protected:
  AnimatorGameHooksTest() {
    RegisterAnimationClasses(registry);
    game::RegisterAnimationHooks(hooks);
  }

  Animator& Make(const std::string& path) {
    auto detached = std::make_unique<SceneObject>(engine, "Passenger");
    auto* animator = detached->AddComponent<Animator>();
    // The path is set while the object is still detached, so the animator already has it when
    // Adopt brings the object into the engine and the controller gets loaded. The raw pointer
    // stays good because only ownership moves.
    animator->controller = path;
    engine.Adopt(std::move(detached));
    EXPECT_NE(animator->controllerAsset(), nullptr);
    return *animator;
  }
  Animator& MakeInline(const std::string& text) {
    auto asset = std::make_shared<AnimatorController>();
    ContentError error;
    EXPECT_TRUE(
        AnimatorControllerParser(hooks, "animators/Inline.json").Parse(nlohmann::json::parse(text), *asset, error))
        << error.Text();
    // Adding the parsed controller under a made-up path lets Make load it like a file.
    assets.Add("animators/Inline.json", asset);
    return Make("animators/Inline.json");
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Step(0.125f);
  }

  ComponentRegistry registry;
  HookRegistry hooks;
  MemoryPreferenceStore prefs;
  Engine engine{&registry, &prefs};
  AnimatorAssets assets{CHECKPOINT_SOURCE_DIR "/tests/platform/fixtures", hooks};
  // Declared last, so it goes first: engine and assets are still alive while it is destroyed.
  AnimationSystem system{engine, &assets};
};

TEST_F(AnimatorGameHooksTest, W4rtClearsCheckEachTimeItsStateIsEntered) {
  Animator& a = Make("animators/Locomotion.json");  // Idle carries w4rt; "check" starts true
  EXPECT_TRUE(a.GetBool("check"));
  Frames(1);
  EXPECT_FALSE(a.GetBool("check"));
  a.SetBool("check", true);  // the scanner marks the passenger: only a new entry clears it
  Frames(3);
  EXPECT_TRUE(a.GetBool("check"));
  a.SetTrigger("Jump");
  // Twelve frames are 1.5 s, three times the 0.5 s length of Jump.
  Frames(12);  // Jump, then back to Idle at its exit time
  EXPECT_EQ(a.GetCurrentStateName(), "Idle");
  EXPECT_FALSE(a.GetBool("check"));
}

TEST_F(AnimatorGameHooksTest, SetBoolWritesItsEnterUpdateAndExitValues) {
  // The values alternate so that each write shows: Grounded starts false, entering makes it true,
  // updating false and leaving true again.
  Animator& a =
      MakeInline(R"({"parameters": [{"name": "Grounded", "type": "bool"}, {"name": "StickToGround", "type": "bool"}],
    "layers": [{"name": "Base", "states": [{"name": "Idle"},
      {"name": "Hop", "hooks": [{"class": "m_AnimatorSetBool", "fields": {
        "BoolString": "Grounded", "BoolEnterValue": true, "BoolUpdate": false, "BoolExitValue": true}}]},
      {"name": "Land", "hooks": [{"class": "m_AnimatorSetBool", "fields": {"BoolEnterValue": true}}]}]}]})");
  Frames(1);
  // Play is taken by the next evaluation, hence one frame after each request before its effect is
  // read.
  a.Play("Hop");
  Frames(1);
  EXPECT_TRUE(a.GetBool("Grounded"));  // entered: no update in the entering evaluation
  // Makes sure the false seen next comes from the update and not from an earlier value.
  a.SetBool("Grounded", true);
  Frames(1);
  EXPECT_FALSE(a.GetBool("Grounded"));  // updated
  a.Play("Idle");
  Frames(1);
  EXPECT_TRUE(a.GetBool("Grounded"));  // exited

  // Field defaults: "StickToGround" and false for what is not set.
  a.Play("Land");
  Frames(1);
  EXPECT_TRUE(a.GetBool("StickToGround"));
  // BoolUpdate is not given for Land, so its default false replaces the true written on entry.
  Frames(1);
  EXPECT_FALSE(a.GetBool("StickToGround"));
}

TEST_F(AnimatorGameHooksTest, SetBoolFieldsAreInDeclarationOrderWithTheirDefaults) {
  const HookClass* cls = hooks.Find("m_AnimatorSetBool");
  ASSERT_NE(cls, nullptr);
  std::vector<std::string> names;
  // The order is checked on this list, because a JSON object compares by key and would not show
  // it.
  for (const auto& f : cls->fields) names.push_back(f.name + ":" + f.typeName);
  EXPECT_EQ(names, (std::vector<std::string>{"BoolString:string", "BoolEnterValue:bool", "BoolUpdate:bool",
                                             "BoolExitValue:bool"}));
  auto hook = cls->create();
  nlohmann::json written = nlohmann::json::object();
  // write turns a field of the hook into JSON, so a newly created hook yields the defaults.
  for (const auto& f : cls->fields) written[f.name] = f.write(*hook);
  EXPECT_EQ(written, (nlohmann::json{{"BoolString", "StickToGround"},
                                     {"BoolEnterValue", false},
                                     {"BoolUpdate", false},
                                     {"BoolExitValue", false}}));
  const HookClass* w4rt = hooks.Find("w4rt");
  ASSERT_NE(w4rt, nullptr);
  EXPECT_TRUE(w4rt->fields.empty());
}

}  // namespace
}  // namespace engine
