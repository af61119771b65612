#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/camera/CameraState.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::camera {

// A shot that the brain on the real camera can take: a priority, a vertical field of view, and the
// objects it follows and looks at. A virtual camera is live while it is enabled and its object is
// active; the brain takes the live one of highest priority (on a tie, the one that went live last)
// and blends to it when that changes. While it is the brain's camera (or the one being blended from)
// it moves its own object every frame to where it wants the real camera; otherwise it stays put.
class VirtualCameraBase : public Component {
 public:
  int priority = 10;
  float fieldOfView = 60.0f;   // vertical, degrees; written at run time too (SetFieldOfView)
  Handle<SceneObject> follow;  // what the camera moves with
  Handle<SceneObject> lookAt;  // what it aims at

  void SetPriority(int value) { priority = value; }
  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  void SetFollow(SceneObject* target) { follow = target; }
  void SetLookAt(SceneObject* target) { lookAt = target; }

  bool IsLive() const { return isActiveAndEnabled(); }
  // Higher is later: the order in which cameras went live.
  std::uint64_t liveOrder() const { return liveOrder_; }

  // Moves the camera's object for a frame of `seconds` and returns the state the real camera should
  // take. `snap` (the camera has just become the brain's): no damping from where it was.
  CameraState UpdateState(float seconds, bool snap);
  // The state as the object stands now, without moving it.
  CameraState CurrentState() const;

  // The live camera the brain of `engine` takes: highest priority, then latest live. nullptr when none.
  static VirtualCameraBase* Best(const Engine& engine);

  static void Register(ComponentRegistry& registry);

 protected:
  // Writes the object's pose for this frame.
  virtual void ComputePose(float seconds, bool snap) = 0;

  void OnEnable() override;
  void OnDisable() override;

  // One warning per camera and message, naming the camera's object.
  void WarnOnce(std::string_view message);
  // Turns the object to look from where it is towards `point`; nothing when it is on the point.
  void Aim(const glm::vec3& point);
  // Where the camera may go between `pivot` (what it looks at) and `desired`, when a CameraCollider
  // on the same object keeps it out of level geometry; `desired` otherwise.
  glm::vec3 Collide(const glm::vec3& pivot, const glm::vec3& desired, float seconds, bool snap);

 private:
  std::uint64_t liveOrder_ = 0;
  std::string warned_;  // messages already written, separated by '\n'
};

}  // namespace engine::camera
