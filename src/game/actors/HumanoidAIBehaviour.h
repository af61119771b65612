#pragma once

#include "game/actors/AIActions.h"
#include "game/actors/OnceWarning.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class AIActionTrigger;

// A character that performs enumerated actions: starting one sets the animator's int "ActionID"
// to the action's number and "Action" to true (the controller picks the state); stopping sets
// "Action" false. The animator is the character's own or the first one below it. Like
// HumanoidBehavior, one current trigger; starting another ends the old one's events first.
class HumanoidAIBehaviour : public engine::Component {
 public:
  engine::Handle<AIActionTrigger> DefaultAction;
  AIActions ActionPerforming = AIActions::None;
  engine::Handle<AIActionTrigger> CurrentTrigger;
  engine::Handle<engine::Animator> anim;

  void Start() override;

  void Init();
  void SetDefaultState();
  virtual void SetAction(AIActions action, AIActionTrigger* trigger);
  void StopAction();
  void LookAt(engine::Transform* t, float timer);

  static void Register(engine::ComponentRegistry& registry);

 private:
  OnceWarning warnings_;
};

}  // namespace game
