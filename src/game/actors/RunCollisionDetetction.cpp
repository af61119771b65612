/*
 * Swaps a walking passenger for a running double when it enters the trigger. OnTriggerEnter
 * filters by tag, then by the walker's state, and picks one of two sets of objects and events by
 * Gender. Empty object handles are reported one by one and do not stop the rest of the swap.
 */
#include "game/actors/RunCollisionDetetction.h"

#include "game/screening/WaypointsSystem.h"
#include "game/story/MissingReference.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

void RunCollisionDetetction::Activate(engine::Handle<engine::SceneObject>& object, const char* field) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(true);
  else
    MissingReference::Report(*this, field, "nothing is shown for this break-away");
}

void RunCollisionDetetction::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& passenger = other.sceneObject();
  if (!passenger.CompareTag("Player")) return;
  WaypointsSystem* walker = passenger.GetComponent<WaypointsSystem>();
  // The null test comes first, since a tagged object without a WaypointsSystem is possible and the
  // other two tests read through the pointer.
  if (!walker || !walker->Suspicious || walker->drop) return;
  if (walker->Gender) {
    Activate(timeline_Female, "timeline_Female");
    Activate(runner_Female, "runner_Female");
    Female.Invoke();
  } else {
    Activate(timeline_Male, "timeline_Male");
    // Listeners of Male run before runner_Male is activated, while listeners of Female run after
    // both female objects are active.
    Male.Invoke();
    Activate(runner_Male, "runner_Male");
  }
  passenger.SetActive(false);
}

void RunCollisionDetetction::Register(engine::ComponentRegistry& registry) {
  registry.Add<RunCollisionDetetction>("RunCollisionDetetction")
      .Field("timeline_Male", &RunCollisionDetetction::timeline_Male)
      .Field("timeline_Female", &RunCollisionDetetction::timeline_Female)
      .Field("runner_Male", &RunCollisionDetetction::runner_Male)
      .Field("runner_Female", &RunCollisionDetetction::runner_Female)
      .Field("Male", &RunCollisionDetetction::Male)
      .Field("Female", &RunCollisionDetetction::Female);
}

}  // namespace game
