#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/ColliderShape.h"
#include "platform/physics/PhysicsSetting.h"

namespace engine {

class ComponentRegistry;
class Rigidbody;

// Base of the collision shapes. A collider takes part in physics while it is enabled and its
// object is active in a scene of an engine that has a PhysicsWorld. With a Rigidbody on the same
// object the solid colliders move with that body; without one they are static and follow their
// object's transform each fixed step. A trigger (isTrigger) pushes nothing and reports overlaps
// through OnTriggerEnter / OnTriggerStay / OnTriggerExit to the components of both objects.
class Collider : public Component {
 public:
  PhysicsSetting<bool> isTrigger = false;
  PhysicsSetting<glm::vec3> center{glm::vec3(0.0f)};  // offset of the shape in the object's frame, metres before scale

  // The shape with `scale` (the object's lossy scale) applied.
  virtual ColliderShape Shape(const glm::vec3& scale) const = 0;
  // Why the shape cannot be built ("radius must be positive, got -1"), or "" when it can.
  virtual std::string Problem() const;

  // The enabled Rigidbody on this collider's object, or nullptr.
  Rigidbody* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine
