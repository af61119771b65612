/*
 * Reparents matching objects as they enter and leave the trigger, each time before invoking the
 * list, so listeners already see the new parent.
 */
#include "game/story/MakeChildEvent.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

void MakeChildEvent::OnTriggerEnter(engine::Collider& other) {
  engine::SceneObject& entering = other.sceneObject();
  for (const std::string& tag : TriggerTags) {
    if (!entering.CompareTag(tag)) continue;
    entering.SetParent(&sceneObject(), true);
    OnEnterEvent.Invoke();
  }
}

void MakeChildEvent::OnTriggerExit(engine::Collider& other) {
  engine::SceneObject& leaving = other.sceneObject();
  for (const std::string& tag : TriggerTags) {
    if (!leaving.CompareTag(tag)) continue;
    // The current parent is not checked, so an object attached elsewhere in the meantime is
    // detached from there too. A null parent means the top level of the scene.
    leaving.SetParent(nullptr, true);
    OnExitEvent.Invoke();
  }
}

void MakeChildEvent::Register(engine::ComponentRegistry& registry) {
  registry.Add<MakeChildEvent>("MakeChildEvent")
      .Field("TriggerTags", &MakeChildEvent::TriggerTags)
      .Field("OnEnterEvent", &MakeChildEvent::OnEnterEvent)
      .Field("OnExitEvent", &MakeChildEvent::OnExitEvent);
}

}  // namespace game
