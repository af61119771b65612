/*
 * Starts and ends one scripted action of an AI character, with an optional hold that pins the
 * character to a marker. SetAction resets the hold and, if a marker is set, AddUpdate puts
 * TickUpdate in the GameManager's tick list. TickUpdate copies the marker's pose to the character
 * and takes itself out of the list when the time is up. registered_ tells whether the tick is in
 * the list, so it changes together with Append and Remove.
 */
#include "game/actors/AIActionTrigger.h"

#include <string>

#include "game/actors/HumanoidAIBehaviour.h"
#include "game/actors/StateIK.h"
#include "game/core/GameManager.h"
#include "game/story/MissingReference.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void AIActionTrigger::SetAction() {
  PositionSet = false;
  timer = 0;
  if (HumanoidAIBehaviour* character = Behavior.Get()) {
    character->SetAction(ActionToPerform, this);
  } else if (!warned_) {
    warned_ = true;
    const auto& names = engine::EnumNames<AIActions>::names;
    // The names are indexed by the enum value, so the range is checked first: 2 prints "Sleeping",
    // while 7 has no name and prints "7".
    const auto index = static_cast<std::size_t>(ActionToPerform);
    const std::string action = index < names.size() ? names[index] : std::to_string(index);
    MissingReference::Report(*this, "Behavior", "no character performs " + action);
  }
  if (StateIK* ik = Ik.Get()) ik->SetIk(true);
  if (TeleportPosition.Get()) AddUpdate();
  OnActionStart.Invoke();
}

void AIActionTrigger::StopAction(bool OnlyEvents) {
  if (!OnlyEvents)
    if (HumanoidAIBehaviour* character = Behavior.Get()) character->StopAction();
  if (StateIK* ik = Ik.Get()) ik->SetIk(false);
  OnActionEnd.Invoke();
}

void AIActionTrigger::AddUpdate() {
  // A start during a hold begins the half second again; it does not add a second tick.
  if (registered_) return;
  // Without a manager registered_ stays false, so the next SetAction tries again.
  if (GameManager* manager = GameManager::Instance()) {
    manager->m_TickUpdate.Append<&AIActionTrigger::TickUpdate>(this);
    registered_ = true;
  } else {
    MissingReference::Report(*this, "GameManager", "no central manager runs the hold");
  }
}

void AIActionTrigger::RemoveUpdate() {
  if (!registered_) return;
  // Cleared before the manager is looked up, so that the hold counts as over even when no manager
  // is left.
  registered_ = false;
  if (GameManager* manager = GameManager::Instance()) manager->m_TickUpdate.Remove<&AIActionTrigger::TickUpdate>(this);
}

void AIActionTrigger::TickUpdate() {
  if (PositionSet) return;
  engine::SceneObject* marker = TeleportPosition.Get();
  HumanoidAIBehaviour* character = Behavior.Get();
  // The timer below runs even if the marker or the character is gone, so the hold still ends.
  if (marker && character) {
    engine::Transform& body = character->transform();
    body.SetPosition(marker->transform().position());
    body.SetRotation(marker->transform().rotation());
  }
  timer += engine().time().deltaTime;
  if (timer >= positionSetTimer) {
    PositionSet = true;
    RemoveUpdate();
  }
}

void AIActionTrigger::Register(engine::ComponentRegistry& registry) {
  registry.Add<AIActionTrigger>("AIActionTrigger")
      .Field("ActionToPerform", &AIActionTrigger::ActionToPerform)
      .Field("Behavior", &AIActionTrigger::Behavior)
      .Field("TeleportPosition", &AIActionTrigger::TeleportPosition)
      .Field("PositionSet", &AIActionTrigger::PositionSet)
      .Field("Ik", &AIActionTrigger::Ik)
      .Field("OnActionStart", &AIActionTrigger::OnActionStart)
      .Field("OnActionEnd", &AIActionTrigger::OnActionEnd)
      .State<bool>("holding", [](const AIActionTrigger& t) { return t.holding(); })
      .Operation("SetAction", &AIActionTrigger::SetAction)
      .Operation("StopAction", &AIActionTrigger::StopAction);
}

}  // namespace game
