#pragma once

#include <glm/glm.hpp>

namespace engine {

class Collider;
class SceneObject;

// Whether a query reports trigger colliders.
enum class QueryTriggers { Ignore, Collide };

// The nearest hit of a ray. The pointers stay valid until the end of the frame (destruction is
// deferred to then).
struct RaycastHit {
  glm::vec3 point{0.0f};   // world, metres
  glm::vec3 normal{0.0f};  // unit, world, pointing out of the surface hit
  float distance = 0.0f;   // metres from the ray's origin
  Collider* collider = nullptr;
  SceneObject* object = nullptr;  // the collider's object
};

}  // namespace engine
