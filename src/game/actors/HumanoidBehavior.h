#pragma once

#include <string>

#include "game/actors/OnceWarning.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

class ActionTrigger;

// A character that performs named actions: an action is a state of the character's own animator,
// named by the trigger's key. Starting one cross-fades to that state (a tenth of the current
// state's length) and sets "Action"; stopping cross-fades to "none" and clears "Action". The
// character keeps one current trigger; starting another ends the old one's events first.
class HumanoidBehavior : public engine::Component {
 public:
  engine::Handle<ActionTrigger> DefaultAction;   // started when the character starts
  std::string ActionPerforming;                  // key of the action last started
  engine::Handle<ActionTrigger> CurrentTrigger;  // trigger whose action runs
  engine::Handle<engine::Animator> anim;         // found at initialisation

  void Start() override;

  // Finds the animator, then starts the default action.
  void Init();
  void SetDefaultState();
  // Makes `trigger` current and starts `action`'s animation. Called by the trigger.
  virtual void SetAction(const std::string& action, ActionTrigger* trigger);
  void StopAction();
  // One step of turning towards `t` about the vertical axis, by frame time x `timer` (clamped to 1).
  void LookAt(engine::Transform* t, float timer);

  static void Register(engine::ComponentRegistry& registry);

 private:
  bool HasState(const std::string& state);
  OnceWarning warnings_;
};

}  // namespace game
