#pragma once

#include <glm/glm.hpp>

#include "platform/camera/CameraAxis.h"
#include "platform/camera/VirtualCameraBase.h"

namespace engine::camera {

// An orbit camera around `follow`, steered by two axes. The horizontal axis is the orbit angle in
// degrees about world up (0: behind the target looking along world +z; 90: at its -x side looking
// along +x). The vertical axis runs 0..1 from the bottom ring through the middle ring (0.5) to the
// top ring; each ring is [height above the target, radius], metres. The camera aims at `lookAt` (or,
// without it, at `follow`) plus `lookAtOffset`.
//
// Each frame, an axis with an input-axis name reads that named axis of the touch controls into its
// input value; an axis with an empty name keeps whatever input value its owner wrote. Then both axes
// move by their input. Without a follow target the camera warns once and stays where it is.
class FreeLookCamera : public VirtualCameraBase {
 public:
  CameraAxis xAxis = DefaultXAxis();
  CameraAxis yAxis = DefaultYAxis();
  glm::vec2 topRig{4.5f, 1.75f};
  glm::vec2 middleRig{2.5f, 3.0f};
  glm::vec2 bottomRig{0.4f, 1.3f};
  glm::vec3 lookAtOffset{0.0f, 1.2f, 0.0f};  // metres, world axes

  // Orbit angle, degrees; wrapped into the axis range.
  void SetHorizontalValue(float degrees);

  static CameraAxis DefaultXAxis();
  static CameraAxis DefaultYAxis();
  static void Register(ComponentRegistry& registry);

 protected:
  void ComputePose(float seconds, bool snap) override;

 private:
  void ReadInput(CameraAxis& axis);
  glm::vec2 Ring(float y) const;  // [height, radius] at vertical value y
};

}  // namespace engine::camera
