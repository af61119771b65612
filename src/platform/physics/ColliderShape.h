#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class ShapeKind { Box, Sphere, Capsule };

// A collider's shape in its object's frame with the object's scale applied. Metres.
struct ColliderShape {
  ShapeKind kind = ShapeKind::Box;
  glm::vec3 center{0.0f};       // offset from the object's origin
  glm::vec3 halfExtents{0.5f};  // Box
  float radius = 0.5f;          // Sphere and Capsule
  float height = 2.0f;          // Capsule: end to end, both caps included
  int axis = 1;                 // Capsule: 0 x, 1 y, 2 z
  bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
