#pragma once

#include "platform/physics/Collider.h"

namespace engine {

class ComponentRegistry;

// A sphere around `center`. Under a non-uniform scale the largest axis scales the radius.
class SphereCollider : public Collider {
 public:
  PhysicsSetting<float> radius = 0.5f;  // metres before scale; must be positive

  ColliderShape Shape(const glm::vec3& scale) const override;
  std::string Problem() const override;

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine
