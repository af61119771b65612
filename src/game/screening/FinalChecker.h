#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class Collider;
class ComponentRegistry;
}  // namespace engine

namespace game {

class WaypointsManager;

// An exit gate on a verdict route: a trigger that judges each passenger entering it by its
// Suspicious flag (Correct when the flag differs from `check`, Wrong when it equals it), destroys
// the passenger and moves the line up 1.5 s of game time later, once per passenger.
class FinalChecker : public engine::Component {
 public:
  engine::Handle<WaypointsManager> w_Manager;  // the line to move up after each passenger
  bool check = true;  // true: innocent passengers are correct here; a gate for suspicious ones has false
  engine::EventList Correct;
  engine::EventList Wrong;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine Wait();
};

}  // namespace game
