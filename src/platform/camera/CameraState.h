#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine::camera {

// What a virtual camera asks of the real one: a world pose and a vertical field of view (degrees).
struct CameraState {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float fieldOfView = 60.0f;

  // `weight` 0 is `from`, 1 is `to`; the rotation takes the shorter way.
  static CameraState Lerp(const CameraState& from, const CameraState& to, float weight) {
    return {glm::mix(from.position, to.position, weight), glm::slerp(from.rotation, to.rotation, weight),
            from.fieldOfView + (to.fieldOfView - from.fieldOfView) * weight};
  }
};

}  // namespace engine::camera
