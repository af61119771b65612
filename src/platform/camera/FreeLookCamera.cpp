/*
 * Puts the camera on an orbit around its follow target. Input feeds two axes; the vertical value
 * picks a height and radius, and the horizontal one turns that offset about world up. The collider
 * may then shorten the result before the camera aims.
 */
#include "platform/camera/FreeLookCamera.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"

namespace engine::camera {

CameraAxis FreeLookCamera::DefaultXAxis() {
  CameraAxis a;
  a.inputAxisName = "Mouse X";
  a.speed = 3.0f;
  return a;
}

// Starts on the middle ring, and its limits are the range that Ring maps.
CameraAxis FreeLookCamera::DefaultYAxis() {
  CameraAxis a;
  a.value = 0.5f;
  a.inputAxisName = "Mouse Y";
  a.speed = 0.02f;
  a.minValue = 0.0f;
  a.maxValue = 1.0f;
  a.wrap = false;
  a.invertInput = true;  // dragging up lowers the camera to look up
  return a;
}

void FreeLookCamera::SetHorizontalValue(float degrees) {
  xAxis.value = degrees;
  xAxis.Normalise();
}

void FreeLookCamera::ReadInput(CameraAxis& axis) {
  if (axis.inputAxisName.empty()) return;
  const input::VirtualAxes& axes = input::Input::For(engine()).axes();
  if (!axes.HasAxis(axis.inputAxisName)) {
    WarnOnce("no input axis is named '" + axis.inputAxisName + "'; the axis takes no input");
    // Clears the last value, so an axis whose name stops matching does not go on turning.
    axis.inputAxisValue = 0.0f;
    return;
  }
  axis.inputAxisValue = axes.GetAxis(axis.inputAxisName);
}

glm::vec2 FreeLookCamera::Ring(float y) const {
  y = std::clamp(y, 0.0f, 1.0f);
  // Two straight segments meet at the middle ring. With the default rings, y = 0.25 lies halfway
  // between bottom and middle: height 1.45, radius 2.15.
  return y < 0.5f ? glm::mix(bottomRig, middleRig, y * 2.0f) : glm::mix(middleRig, topRig, (y - 0.5f) * 2.0f);
}

void FreeLookCamera::ComputePose(float seconds, bool snap) {
  ReadInput(xAxis);
  ReadInput(yAxis);
  // The axes advance before the target is checked, so they still follow input while there is
  // nothing to orbit.
  xAxis.Advance(seconds);
  yAxis.Advance(seconds);
  SceneObject* target = follow.Get();
  if (!target) {
    WarnOnce("no follow target; the camera stays where it is");
    return;
  }
  SceneObject* aim = lookAt ? lookAt.Get() : target;
  glm::vec3 pivot = aim->transform().position() + lookAtOffset;
  glm::vec2 ring = Ring(yAxis.value);
  glm::quat heading = glm::angleAxis(glm::radians(xAxis.value), glm::vec3(0.0f, 1.0f, 0.0f));
  glm::vec3 desired = target->transform().position() + heading * glm::vec3(0.0f, ring.x, -ring.y);
  transform().SetPosition(Collide(pivot, desired, seconds, snap));
  // Aiming comes after the move because Aim measures from the transform's current position, which
  // the collider may have changed.
  Aim(pivot);
}

void FreeLookCamera::Register(ComponentRegistry& registry) {
  registry.Add<FreeLookCamera>("FreeLookCamera")
      .Base<VirtualCameraBase>()
      .Field("xAxis", &FreeLookCamera::xAxis)
      .Field("yAxis", &FreeLookCamera::yAxis)
      .Field("topRig", &FreeLookCamera::topRig)
      .Field("middleRig", &FreeLookCamera::middleRig)
      .Field("bottomRig", &FreeLookCamera::bottomRig)
      .Field("lookAtOffset", &FreeLookCamera::lookAtOffset)
      .Operation("SetHorizontalValue", &FreeLookCamera::SetHorizontalValue);
}

}  // namespace engine::camera
