#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class Collider;
class ComponentRegistry;
}  // namespace engine

namespace game {

class WaypointsSystem;

// The scanner: a trigger on the scan route. A passenger entering it is read 1 s of game time later:
// a drop clears its Suspicious flag and runs Drop; else a suspicious one runs Wrong (log "nHere");
// else Correct (log "yHere"); "Here" follows in every case. Each entering passenger gets a reading
// of its own.
class Scanning : public engine::Component {
 public:
  engine::Handle<engine::Animator> anim;  // the latest passenger's animator
  engine::Handle<WaypointsSystem> sys;    // the latest passenger to enter
  engine::EventList Correct;              // neither drop nor suspicious
  engine::EventList Wrong;                // suspicious, no drop
  engine::EventList Drop;                 // carries a forbidden item

  void OnTriggerEnter(engine::Collider& other) override;
  // "check" true on the latest passenger's animator.
  void PlayAnim();

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine Read(engine::Handle<WaypointsSystem> passenger);
};

}  // namespace game
