#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace engine {

class ComponentRegistry;
class SceneObject;

namespace vehicles {

// Puts its object behind and above a vehicle and looks at it: the camera of the car and motorbike
// kits. It swings round after the vehicle's heading and closes in on its place with exponential
// damping (rates per second; 0 snaps), so that it trails the vehicle smoothly, and it keeps out of
// solid colliders between the vehicle and itself (buildings, walls): it comes in front of them,
// `collisionRadius` short of the hit. Triggers and the target's own colliders do not count. On
// being enabled, and when the target changes, it jumps to its place at once. Without a target it
// stays where it is, with one warning.
class VehicleFollowCamera : public Component {
 public:
  Handle<SceneObject> target;
  float distance = 6;          // metres behind the target
  float height = 2.2f;         // metres above the target
  float lookHeight = 1.0f;     // metres above the target's origin it looks at
  float positionDamping = 5;   // 1/s
  float rotationDamping = 4;   // 1/s: how fast it swings round after the heading
  float collisionRadius = 0.3f;  // metres kept clear of walls

  VehicleFollowCamera();

  void SetTarget(SceneObject* object);
  // Where the camera is headed this frame before walls are taken into account; for tests and tools.
  glm::vec3 desiredPosition() const { return desired_; }

  void OnEnable() override;
  void LateUpdate() override;

  static void Register(ComponentRegistry& registry);

 private:
  void Place(float seconds, bool snap);

  HandleId placedFor_{};  // the target it has placed itself for; another one snaps
  bool snap_ = true;
  bool warned_ = false;
  float heading_ = 0;  // radians, from +z towards +x
  glm::vec3 trail_{0.0f};  // the smoothed place, walls not counted
  glm::vec3 desired_{0.0f};
};

}  // namespace vehicles
}  // namespace engine
