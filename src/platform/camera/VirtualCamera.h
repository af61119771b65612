#pragma once

#include <glm/glm.hpp>

#include "platform/camera/VirtualCameraBase.h"

namespace engine::camera {

// A plain shot. With `follow` it keeps `followOffset` from the target (in the target's heading when
// `offsetInTargetHeading`, else in world axes), easing after it over `damping` seconds; without it, it
// stays where its object is. With `lookAt` it aims at the target plus `lookAtOffset`; without it, it
// keeps its object's rotation. Neither target: a fixed shot from the object's pose.
class VirtualCamera : public VirtualCameraBase {
 public:
  glm::vec3 followOffset{0.0f, 2.0f, -4.0f};  // metres
  bool offsetInTargetHeading = true;
  float damping = 0.0f;          // seconds to close most of the gap to the follow point; 0 is rigid
  glm::vec3 lookAtOffset{0.0f};  // metres, world axes

  static void Register(ComponentRegistry& registry);

 protected:
  void ComputePose(float seconds, bool snap) override;
};

}  // namespace engine::camera
