/*
 * Turns the box settings into a scaled shape for the physics side and reports sizes that cannot
 * form a box.
 */
#include "platform/physics/BoxCollider.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"

namespace engine {

ColliderShape BoxCollider::Shape(const glm::vec3& scale) const {
  ColliderShape shape;
  shape.kind = ShapeKind::Box;
  shape.center = center.get() * scale;
  // Mirroring must not make an extent negative: size 1 at scale -2 gives 1, while the centre keeps
  // the sign.
  shape.halfExtents = 0.5f * size.get() * glm::abs(scale);
  return shape;
}

std::string BoxCollider::Problem() const {
  const glm::vec3& edges = size;
  // NaN passes `<= 0` as false, hence the finite test.
  for (int i = 0; i < 3; ++i)
    if (!std::isfinite(edges[i]) || edges[i] <= 0)
      return fmt::format("size must be positive in every axis, got [{}, {}, {}]", edges.x, edges.y, edges.z);
  return Collider::Problem();
}

void BoxCollider::Register(ComponentRegistry& registry) {
  registry.Add<BoxCollider>("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
}

}  // namespace engine
