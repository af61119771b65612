/*
 * Keeps one current trigger for the character and mirrors the running action into two animator
 * parameters. Start runs Init, which looks up the animator before it fires the default trigger, so
 * that an action begun there already has a handle to write through. Without an animator, SetAction
 * still does its bookkeeping and only the parameter writes are skipped.
 */
#include "game/actors/HumanoidAIBehaviour.h"

#include "game/actors/AIActionTrigger.h"
#include "game/actors/CharacterTurn.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace game {

void HumanoidAIBehaviour::Start() { Init(); }

void HumanoidAIBehaviour::Init() {
  anim = engine::Handle<engine::Animator>(sceneObject().GetComponentInChildren<engine::Animator>(true));
  if (!anim.Get())
    warnings_.Warn(*this, "Animator", "no Animator on or below the character: its actions only fire events");
  SetDefaultState();
}

void HumanoidAIBehaviour::SetDefaultState() {
  if (AIActionTrigger* trigger = DefaultAction.Get()) trigger->SetAction();
}

void HumanoidAIBehaviour::SetAction(AIActions action, AIActionTrigger* trigger) {
  // The old trigger is stopped while CurrentTrigger still holds it; once the handle is overwritten
  // it can no longer be reached from here.
  if (AIActionTrigger* current = CurrentTrigger.Get()) current->StopAction(true);
  CurrentTrigger = engine::Handle<AIActionTrigger>(trigger);
  ActionPerforming = action;
  if (engine::Animator* animator = anim.Get()) {
    animator->SetInteger("ActionID", static_cast<int>(action));
    animator->SetBool("Action", true);
  }
}

void HumanoidAIBehaviour::StopAction() {
  // CurrentTrigger and ActionPerforming keep their values, so the next SetAction still calls
  // StopAction(true) on the trigger of the stopped action.
  if (engine::Animator* animator = anim.Get()) animator->SetBool("Action", false);
}

void HumanoidAIBehaviour::LookAt(engine::Transform* t, float timer) { CharacterTurn::Step(transform(), t, timer); }

void HumanoidAIBehaviour::Register(engine::ComponentRegistry& registry) {
  registry.Add<HumanoidAIBehaviour>("HumanoidAIBehaviour")
      .Field("DefaultAction", &HumanoidAIBehaviour::DefaultAction)
      .Field("ActionPerforming", &HumanoidAIBehaviour::ActionPerforming)
      .Field("CurrentTrigger", &HumanoidAIBehaviour::CurrentTrigger)
      .Operation("Init", &HumanoidAIBehaviour::Init)
      .Operation("SetDefaultState", &HumanoidAIBehaviour::SetDefaultState)
      .Operation("StopAction", &HumanoidAIBehaviour::StopAction);
}

}  // namespace game
