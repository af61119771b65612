#include "platform/render/ScenePick.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

namespace engine::render {

namespace {

// Half extents of the unit shape's box, in the shape's own space.
glm::vec3 HalfExtents(MeshShape shape) {
  switch (shape) {
    case MeshShape::Capsule:
    case MeshShape::Cylinder: return {0.5f, 1.0f, 0.5f};
    case MeshShape::Plane: return {5.0f, 0.01f, 5.0f};
    default: return glm::vec3(0.5f);
  }
}

// Entry distance of the ray into the box centred on the origin, in units of `direction`; negative
// when it misses or the box is behind.
float SlabHit(glm::vec3 origin, glm::vec3 direction, glm::vec3 half) {
  float enter = 0.0f;
  float leave = std::numeric_limits<float>::max();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(direction[axis]) < 1e-9f) {
      if (std::abs(origin[axis]) > half[axis]) return -1.0f;
      continue;
    }
    float a = (-half[axis] - origin[axis]) / direction[axis];
    float b = (half[axis] - origin[axis]) / direction[axis];
    if (a > b) std::swap(a, b);
    enter = std::max(enter, a);
    leave = std::min(leave, b);
    if (enter > leave) return -1.0f;
  }
  return enter;
}

}  // namespace

SceneObject* PickObject(const Engine& engine, glm::vec2 screenPoint, glm::vec2 screenSize) {
  const Camera* camera = Camera::Main(engine);
  if (!camera || screenSize.x <= 0 || screenSize.y <= 0) return nullptr;
  const Ray ray = camera->ScreenPointToRay(screenPoint, screenSize);
  SceneObject* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (MeshRenderer* mesh : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!mesh->enabled()) continue;
    const glm::mat4 toLocal = glm::inverse(mesh->ModelMatrix());
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const float t = SlabHit(origin, direction, HalfExtents(mesh->shape));
    if (t < 0) continue;
    // t is in units of the local direction, whose world length is the ray's: 1 m.
    if (t < bestDistance) {
      bestDistance = t;
      best = &mesh->sceneObject();
    }
  }
  return best;
}

}  // namespace engine::render
