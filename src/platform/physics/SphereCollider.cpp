/*
 * Builds the collider's sphere from its radius and centre under the object's scale, and rejects an
 * unusable radius before the base class makes its own checks.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"

namespace engine {

ColliderShape SphereCollider::Shape(const glm::vec3& scale) const {
  glm::vec3 s = glm::abs(scale);
  ColliderShape shape;
  shape.kind = ShapeKind::Sphere;
  // The centre takes the signed scale, so a mirrored object mirrors it too; the radius takes
  // magnitudes: 0.5 under (1, -3, 2) gives 1.5.
  shape.center = center.get() * scale;
  shape.radius = radius * std::max({s.x, s.y, s.z});
  return shape;
}

std::string SphereCollider::Problem() const {
  // NaN is not <= 0, so the comparison alone would let it through.
  if (!std::isfinite(radius) || radius <= 0) return fmt::format("radius must be positive, got {}", radius);
  return Collider::Problem();
}

void SphereCollider::Register(ComponentRegistry& registry) {
  registry.Add<SphereCollider>("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
}

}  // namespace engine
