/*
 * Turns a wanted camera position into an allowed one by casting a ray from the pivot and
 * shortening the distance along it. The distance used is kept for the next call, which eases
 * outwards from it.
 */
#include "platform/camera/CameraCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/physics/LayerMaskField.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RaycastHit.h"

namespace engine::camera {

glm::vec3 CameraCollider::Resolve(const glm::vec3& pivot, const glm::vec3& desired, float seconds, bool snap) {
  glm::vec3 offset = desired - pivot;
  float full = glm::length(offset);
  obstructed_ = false;
  if (!(full > 1e-4f)) return desired;
  glm::vec3 dir = offset / full;
  float allowed = full;
  if (PhysicsWorld* physics = PhysicsWorld::Of(engine())) {
    RaycastHit hit;
    if (physics->Raycast(pivot, dir, full + radius, collideAgainst, hit)) {
      // With radius 0.2 and minimum 0.4, a hit at 3 m allows 2.8 m and one at 0.5 m allows 0.4 m.
      // The inner min keeps the lower bound from passing full, which std::clamp requires.
      allowed = std::clamp(hit.distance - radius, std::min(minimumDistance, full), full);
      obstructed_ = true;
    }
  }
  if (snap || distance_ < 0.0f || allowed <= distance_ || damping <= 0.0f) {
    distance_ = allowed;
  } else {
    // After damping seconds about 95% of the gap is closed, whatever the frame rate.
    distance_ += (allowed - distance_) * (1.0f - std::exp(-seconds * 3.0f / damping));
  }
  distance_ = std::min(distance_, full);
  return pivot + dir * distance_;
}

void CameraCollider::Register(ComponentRegistry& registry) {
  registry.Add<CameraCollider>("CameraCollider")
      .Field("collideAgainst", &CameraCollider::collideAgainst)
      .Field("radius", &CameraCollider::radius)
      .Field("minimumDistance", &CameraCollider::minimumDistance)
      .Field("damping", &CameraCollider::damping);
}

}  // namespace engine::camera
