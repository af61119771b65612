#pragma once

#include <string>

#include "game/core/IUpdateOptimizer.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

class HumanoidBehavior;
class StateIK;

// An action point: names one character (`Behavior`) and one action (`ActionToPerform`, a state of
// the character's animator). SetAction starts it: the character plays it, its hand poses (`Ik`)
// switch on, and with a `TeleportPosition` the character is pinned to that marker on every frame
// of the central manager's per-frame list for half a second; then OnActionStart runs. StopAction
// ends it (OnActionEnd); the character's current trigger stays recorded and a running hold goes on.
class ActionTrigger : public engine::Component, public IUpdateOptimizer {
 public:
  std::string ActionToPerform;
  engine::Handle<HumanoidBehavior> Behavior;
  engine::Handle<engine::SceneObject> TeleportPosition;  // optional marker
  bool PositionSet = false;                              // true once the hold is over
  engine::Handle<StateIK> Ik;                            // optional hand poses
  engine::EventList OnActionStart;
  engine::EventList OnActionEnd;

  void SetAction();
  // Ends the action; with OnlyEvents the character's animation is left alone.
  void StopAction(bool OnlyEvents);

  // The hold's tick is in the per-frame list only while a hold runs.
  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;

  bool holding() const { return registered_; }
  float heldFor() const { return timer; }

  static void Register(engine::ComponentRegistry& registry);

 private:
  float positionSetTimer = 0.5f;  // seconds of scaled time
  float timer = 0;
  bool registered_ = false;
  bool warned_ = false;
};

}  // namespace game
