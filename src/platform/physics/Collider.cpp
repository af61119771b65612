/*
 * Brings a collider into its engine's PhysicsWorld when enabled and takes it out when disabled,
 * with the check and fields that shapes share.
 */
#include "platform/physics/Collider.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

// A derived shape checks its own sizes first and ends with this check of the centre.
std::string Collider::Problem() const {
  const glm::vec3& c = center;
  if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z))
    return fmt::format("center must be finite, got [{}, {}, {}]", c.x, c.y, c.z);
  return {};
}

Rigidbody* Collider::attachedRigidbody() const {
  // Inactive bodies are passed over, so with several the first active one is taken.
  for (Rigidbody* body : sceneObject().GetComponents<Rigidbody>())
    if (body->isActiveAndEnabled()) return body;
  return nullptr;
}

void Collider::OnEnable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->Attach(*this);
}

void Collider::OnDisable() {
  if (PhysicsWorld* world = PhysicsWorld::Of(engine())) world->Detach(*this);
}

void Collider::Register(ComponentRegistry& registry) {
  registry.Add<Collider>("Collider")
      .Abstract()
      .Field("isTrigger", &Collider::isTrigger)
      .Field("center", &Collider::center);
}

}  // namespace engine
