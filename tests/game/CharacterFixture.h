/*
 * Builds what character tests share before a test body runs. The constructor parses an animator
 * controller from inline JSON, files it in the asset store under the kController path and creates
 * the object with the game manager. The helpers then make objects on demand: animators point at
 * that path, and triggers report their start and end events through Note, so a test can check the
 * order in which actions ran.
 */
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "StoryFixture.h"
#include "game/actors/AIActionTrigger.h"
#include "game/actors/ActionTrigger.h"
#include "game/actors/HumanoidAIBehaviour.h"
#include "game/actors/HumanoidBehavior.h"
#include "game/actors/StateIK.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/AnimatorControllerParser.h"
#include "platform/animation/HookRegistry.h"
#include "platform/content/ContentError.h"
#include "platform/ik/IkSystem.h"

namespace gametest {

// Characters built in code, with a central manager (the holds tick through it), the animation and
// IK systems, and one character controller: states "none", "LooksAround", "Sleeping", "Press";
// bool "Action", int "ActionID", float "Run", bool "Dive". Frames of 10 ms.
class CharacterTest : public StoryTest {
 protected:
  static constexpr const char* kController = "animators/CharacterTest.json";

  CharacterTest() {
    const nlohmann::json doc = nlohmann::json::parse(R"({
      "parameters": [{"name": "Action", "type": "bool"}, {"name": "ActionID", "type": "int"},
                     {"name": "Run", "type": "float"}, {"name": "Dive", "type": "bool"}],
      "layers": [{"name": "Base", "defaultState": "none", "states": [
        {"name": "none", "loop": true}, {"name": "LooksAround", "loop": true},
        {"name": "Sleeping", "loop": true}, {"name": "Press"}, {"name": "Scan"}]}]})");
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::ContentError error;
    engine::AnimatorControllerParser(hooks, kController).Parse(doc, *controller, error);
    // The key must be the same string that AnimatorOn assigns, since an animator refers to its
    // controller by path.
    assets.Add(kController, controller);
    Make("GameManager").AddComponent<game::GameManager>();
  }

  engine::Animator& AnimatorOn(engine::SceneObject& object) {
    auto* a = object.AddComponent<engine::Animator>();
    a->controller = kController;
    return *a;
  }
  // A character with the named-action component and its animator.
  game::HumanoidBehavior& Named(const std::string& name) {
    engine::SceneObject& o = Make(name);
    AnimatorOn(o);
    return *o.AddComponent<game::HumanoidBehavior>();
  }
  // The events are noted as the trigger's name plus a suffix, so a trigger named "A" yields
  // "A.start" and "A.end".
  game::ActionTrigger& Trigger(const std::string& name, game::HumanoidBehavior* who, const std::string& action) {
    auto* t = Make(name).AddComponent<game::ActionTrigger>();
    t->Behavior = who;
    t->ActionToPerform = action;
    Note(t->OnActionStart, name + ".start");
    Note(t->OnActionEnd, name + ".end");
    return *t;
  }
  std::size_t Ticks() { return game::GameManager::Instance()->m_TickUpdate.size(); }

  // Declaration order matters: assets takes hooks and animation takes the address of assets, so
  // each must be constructed before its user and destroyed after it.
  engine::HookRegistry hooks;
  engine::AnimatorAssets assets{".", hooks};
  engine::AnimationSystem animation{engine, &assets};
  engine::IkSystem ik{engine};
};

}  // namespace gametest
