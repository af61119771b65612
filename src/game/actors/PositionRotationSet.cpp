/*
 * Places an object on a marker and can detach it from its parent, both offered as operations. A
 * null marker is reported and leaves position, rotation and velocity untouched.
 */
#include "game/actors/PositionRotationSet.h"

#include "game/story/MissingReference.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"

namespace game {

void PositionRotationSet::SetPositionAndRotation(engine::Transform* t) {
  if (!t) {
    MissingReference::Report(*this, "SetPositionAndRotation's marker", "the object stays where it is");
    return;
  }
  // The body is optional. Speed left over from before the jump would otherwise carry the object
  // off the marker in the next physics step.
  if (engine::Rigidbody* body = sceneObject().GetComponent<engine::Rigidbody>()) {
    body->SetVelocity(glm::vec3(0.0f));
  }
  transform().SetPosition(t->position());
  transform().SetRotation(t->rotation());
}

void PositionRotationSet::UnParent() { sceneObject().SetParent(nullptr, true); }

void PositionRotationSet::Register(engine::ComponentRegistry& registry) {
  registry.Add<PositionRotationSet>("PositionRotationSet")
      .Operation("SetPositionAndRotation", &PositionRotationSet::SetPositionAndRotation)
      .Operation("UnParent", &PositionRotationSet::UnParent);
}

}  // namespace game
