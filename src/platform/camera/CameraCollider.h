#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/physics/LayerMask.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::camera {

// Keeps the virtual camera on the same object out of level geometry: a ray from the point the camera
// looks at towards where it wants to be; when something of `collideAgainst` is in the way, the camera
// comes in to `radius` in front of the hit (never closer than `minimumDistance` to the point). It
// pulls in at once and eases back out over `damping` seconds once the way is clear. Put the player
// (and anything else that should not push the camera) on a layer left out of `collideAgainst`.
class CameraCollider : public Component {
 public:
  LayerMask collideAgainst = LayerMask::DefaultQuery();
  float radius = 0.2f;           // metres kept between the camera and the hit
  float minimumDistance = 0.4f;  // metres from the look-at point
  float damping = 0.3f;          // seconds to ease back out

  // Where the camera may go; see the class comment. `snap`: no easing from earlier frames.
  glm::vec3 Resolve(const glm::vec3& pivot, const glm::vec3& desired, float seconds, bool snap);
  // True when the last Resolve found something in the way.
  bool obstructed() const { return obstructed_; }

  static void Register(ComponentRegistry& registry);

 private:
  float distance_ = -1.0f;  // metres from the pivot last frame; < 0 before the first frame
  bool obstructed_ = false;
};

}  // namespace engine::camera
