#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// The marked spot where a suspicious passenger breaks away: a passenger (tagged "Player", with a
// WaypointsSystem) who is Suspicious and carries no drop is swapped for the running double of the
// same gender, whose cutscene object starts, and the walking passenger is deactivated. Anything
// else crossing the trigger is ignored.
class RunCollisionDetetction : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> timeline_Male;
  engine::Handle<engine::SceneObject> timeline_Female;
  engine::Handle<engine::SceneObject> runner_Male;
  engine::Handle<engine::SceneObject> runner_Female;
  engine::EventList Male;
  engine::EventList Female;

  void OnTriggerEnter(engine::Collider& other) override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void Activate(engine::Handle<engine::SceneObject>& object, const char* field);
};

}  // namespace game
