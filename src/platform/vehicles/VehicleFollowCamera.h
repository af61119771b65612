#pragma once

#include <glm/glm.hpp>

#include "platform/camera/VirtualCameraBase.h"
#include "platform/core/Handle.h"

namespace engine {

class ComponentRegistry;
class SceneObject;

namespace vehicles {

// The car and motorbike kits' camera: a virtual camera of the rig that sits behind and above the
// vehicle it follows (`follow`, set by SetTarget) and looks at it. It swings round after the
// vehicle's heading and closes in on its place with exponential damping (rates per second; 0
// snaps), so that it trails the vehicle smoothly, and it keeps out of solid colliders between the
// vehicle and itself (buildings, walls): it comes in front of them, `collisionRadius` short of the
// hit. Triggers and the vehicle's own colliders do not count, so the vehicle needs no layer of its
// own. It jumps to its place when it becomes the brain's camera and when the target changes.
// Without a target it stays where it is, with one warning.
class VehicleFollowCamera : public camera::VirtualCameraBase {
 public:
  float distance = 6;            // metres behind the target
  float height = 2.2f;           // metres above the target
  float lookHeight = 1.0f;       // metres above the target's origin it looks at
  float positionDamping = 5;     // 1/s
  float rotationDamping = 4;     // 1/s: how fast it swings round after the heading
  float collisionRadius = 0.3f;  // metres kept clear of walls

  // The vehicle to follow and look at.
  void SetTarget(SceneObject* object);
  // Where the camera was headed in the last frame before walls were taken into account.
  glm::vec3 desiredPosition() const { return desired_; }

  static void Register(ComponentRegistry& registry);

 protected:
  void ComputePose(float seconds, bool snap) override;

 private:
  HandleId placedFor_{};   // the target it has placed itself for; another one snaps
  float heading_ = 0;      // radians, from +z towards +x
  glm::vec3 trail_{0.0f};  // the smoothed place, walls not counted
  glm::vec3 desired_{0.0f};
};

}  // namespace vehicles
}  // namespace engine
