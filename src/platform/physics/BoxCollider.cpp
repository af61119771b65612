#include "platform/physics/BoxCollider.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"

namespace engine {

ColliderShape BoxCollider::Shape(const glm::vec3& scale) const {
  ColliderShape shape;
  shape.kind = ShapeKind::Box;
  shape.center = center * scale;
  shape.halfExtents = 0.5f * size * glm::abs(scale);
  return shape;
}

std::string BoxCollider::Problem() const {
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(size[i]) || size[i] <= 0)
      return fmt::format("size must be positive in every axis, got [{}, {}, {}]", size.x, size.y, size.z);
  return Collider::Problem();
}

void BoxCollider::Register(ComponentRegistry& registry) {
  registry.Add<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
}

}  // namespace engine
