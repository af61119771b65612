/*
 * Plays named actions on the character's own animator and remembers which trigger is in charge.
 * Init looks up the animator and only then fires the default trigger, because a fade requested
 * earlier would find an empty handle. SetAction and StopAction both ask HasState before fading, so
 * a controller that lacks the state costs a warning while the "Action" flag still changes.
 */
#include "game/actors/HumanoidBehavior.h"

#include "game/actors/ActionTrigger.h"
#include "game/actors/CharacterTurn.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
// A fraction, not seconds: leaving a state that lasts two seconds, the fade takes 0.2 seconds.
constexpr float kFadeLength = 0.1f;  // of the current state's length
}

void HumanoidBehavior::Start() { Init(); }

void HumanoidBehavior::Init() {
  anim = engine::Handle<engine::Animator>(sceneObject().GetComponent<engine::Animator>());
  if (!anim.Get()) warnings_.Warn(*this, "Animator", "no Animator on the character: its actions only fire events");
  SetDefaultState();
}

void HumanoidBehavior::SetDefaultState() {
  if (ActionTrigger* trigger = DefaultAction.Get()) trigger->SetAction();
}

// Searches layer 0 only. FindState gives an index, so 0 is a valid hit and a negative value means
// absent. The warning's subject contains the state name, so two different missing states are each
// reported once.
bool HumanoidBehavior::HasState(const std::string& state) {
  engine::Animator* animator = anim.Get();
  if (!animator) return false;
  const engine::AnimatorController* controller = animator->controllerAsset();
  if (!controller) return false;  // the animator has said why
  if (controller->FindState(0, state) >= 0) return true;
  warnings_.Warn(*this, "state:" + state,
                 "its animator (" + controller->file + ") has no state '" + state + "': that action does not play");
  return false;
}

void HumanoidBehavior::SetAction(const std::string& action, ActionTrigger* trigger) {
  // Must come before CurrentTrigger is replaced, or the outgoing trigger would never be told to
  // stop.
  if (ActionTrigger* current = CurrentTrigger.Get()) current->StopAction(true);
  CurrentTrigger = engine::Handle<ActionTrigger>(trigger);
  ActionPerforming = action;
  if (engine::Animator* animator = anim.Get()) {
    if (HasState(action)) animator->CrossFade(action, kFadeLength);
    animator->SetBool("Action", true);
  }
}

void HumanoidBehavior::StopAction() {
  if (engine::Animator* animator = anim.Get()) {
    if (HasState("none")) animator->CrossFade("none", kFadeLength);
    animator->SetBool("Action", false);
  }
}

void HumanoidBehavior::LookAt(engine::Transform* t, float timer) { CharacterTurn::Step(transform(), t, timer); }

void HumanoidBehavior::Register(engine::ComponentRegistry& registry) {
  registry.Add<HumanoidBehavior>("HumanoidBehavior")
      .Field("DefaultAction", &HumanoidBehavior::DefaultAction)
      .Field("ActionPerforming", &HumanoidBehavior::ActionPerforming)
      .Field("CurrentTrigger", &HumanoidBehavior::CurrentTrigger)
      .Operation("Init", &HumanoidBehavior::Init)
      .Operation("SetDefaultState", &HumanoidBehavior::SetDefaultState)
      .Operation("StopAction", &HumanoidBehavior::StopAction);
}

}  // namespace game
