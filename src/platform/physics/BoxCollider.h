#pragma once

#include <glm/glm.hpp>

#include "platform/physics/Collider.h"

namespace engine {

class ComponentRegistry;

// A box around `center`, axis-aligned in its object's frame.
class BoxCollider : public Collider {
 public:
  PhysicsSetting<glm::vec3> size{glm::vec3(1.0f)};  // full edge lengths, metres before scale; each must be positive

  ColliderShape Shape(const glm::vec3& scale) const override;
  std::string Problem() const override;

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine
