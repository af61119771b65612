/*
 * Starts and ends one named action of a HumanoidBehavior character, following the same steps as
 * AIActionTrigger but with the action given as a string. SetAction works in the order character,
 * hand pose, hold, event, so OnActionStart listeners find the rest already under way. The hold
 * then runs by itself through TickUpdate until the timer is full.
 */
#include "game/actors/ActionTrigger.h"

#include "game/actors/HumanoidBehavior.h"
#include "game/actors/StateIK.h"
#include "game/core/GameManager.h"
#include "game/story/MissingReference.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void ActionTrigger::SetAction() {
  PositionSet = false;
  timer = 0;
  // A missing character is reported once per trigger; the pose, the hold and the event go ahead
  // without it.
  if (HumanoidBehavior* character = Behavior.Get()) {
    character->SetAction(ActionToPerform, this);
  } else if (!warned_) {
    warned_ = true;
    MissingReference::Report(*this, "Behavior", "no character performs '" + ActionToPerform + "'");
  }
  if (StateIK* ik = Ik.Get()) ik->SetIk(true);
  if (TeleportPosition.Get()) AddUpdate();
  OnActionStart.Invoke();
}

void ActionTrigger::StopAction(bool OnlyEvents) {
  // OnlyEvents spares only the character: the hand pose is switched off and OnActionEnd runs in
  // both cases.
  if (!OnlyEvents)
    if (HumanoidBehavior* character = Behavior.Get()) character->StopAction();
  if (StateIK* ik = Ik.Get()) ik->SetIk(false);
  OnActionEnd.Invoke();
}

void ActionTrigger::AddUpdate() {
  // A start during a hold begins the half second again; it does not add a second tick.
  if (registered_) return;
  if (GameManager* manager = GameManager::Instance()) {
    manager->m_TickUpdate.Append<&ActionTrigger::TickUpdate>(this);
    registered_ = true;
  } else {
    MissingReference::Report(*this, "GameManager", "no central manager runs the hold");
  }
}

void ActionTrigger::RemoveUpdate() {
  if (!registered_) return;
  registered_ = false;
  if (GameManager* manager = GameManager::Instance()) manager->m_TickUpdate.Remove<&ActionTrigger::TickUpdate>(this);
}

void ActionTrigger::TickUpdate() {
  if (PositionSet) return;
  engine::SceneObject* marker = TeleportPosition.Get();
  HumanoidBehavior* character = Behavior.Get();
  if (marker && character) {
    // The pose is written again on each tick, so movement from elsewhere cannot carry the
    // character off during the hold.
    engine::Transform& body = character->transform();
    body.SetPosition(marker->transform().position());
    body.SetRotation(marker->transform().rotation());
  }
  timer += engine().time().deltaTime;
  // The time is checked after the pose is written, so even one very long frame pins the character
  // once. With frames of 0.2 s the timer reads 0.2, 0.4, 0.6 and the third tick ends the hold.
  if (timer >= positionSetTimer) {
    PositionSet = true;
    RemoveUpdate();
  }
}

void ActionTrigger::Register(engine::ComponentRegistry& registry) {
  registry.Add<ActionTrigger>("ActionTrigger")
      .Field("ActionToPerform", &ActionTrigger::ActionToPerform)
      .Field("Behavior", &ActionTrigger::Behavior)
      .Field("TeleportPosition", &ActionTrigger::TeleportPosition)
      .Field("PositionSet", &ActionTrigger::PositionSet)
      .Field("Ik", &ActionTrigger::Ik)
      .Field("OnActionStart", &ActionTrigger::OnActionStart)
      .Field("OnActionEnd", &ActionTrigger::OnActionEnd)
      .State<bool>("holding", [](const ActionTrigger& t) { return t.holding(); })
      .Operation("SetAction", &ActionTrigger::SetAction)
      .Operation("StopAction", &ActionTrigger::StopAction);
}

}  // namespace game
