/*
 * Turns a capsule's settings into a scaled shape, names the first setting that makes it
 * unbuildable, and registers its fields.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"

namespace engine {

ColliderShape CapsuleCollider::Shape(const glm::vec3& scale) const {
  glm::vec3 s = glm::abs(scale);
  int axis = static_cast<int>(direction.get());
  // The larger scale across the capsule widens it: with direction Y and scale (2, 3, -4), s[2] = 4
  // beats s[0] = 2, so radius 0.5 becomes 2 and height 2 becomes 6.
  float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  ColliderShape shape;
  shape.kind = ShapeKind::Capsule;
  // The signed scale, unlike the sizes, so a mirrored object mirrors the offset too.
  shape.center = center.get() * scale;
  shape.axis = axis;
  shape.radius = radius * across;
  shape.height = height * s[axis];
  return shape;
}

std::string CapsuleCollider::Problem() const {
  if (!std::isfinite(radius) || radius <= 0) return fmt::format("radius must be positive, got {}", radius);
  if (!std::isfinite(height) || height < 0) return fmt::format("height must not be negative, got {}", height);
  int axis = static_cast<int>(direction.get());
  if (axis < 0 || axis > 2) return fmt::format("direction must be X, Y or Z, got {}", axis);
  return Collider::Problem();
}

void CapsuleCollider::Register(ComponentRegistry& registry) {
  registry.Add<CapsuleCollider>("CapsuleCollider")
      .Base<Collider>()
      .Field("radius", &CapsuleCollider::radius)
      .Field("height", &CapsuleCollider::height)
      .Field("direction", &CapsuleCollider::direction);
}

}  // namespace engine
