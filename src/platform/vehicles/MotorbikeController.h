#pragma once

#include "platform/core/EventList.h"
#include "platform/core/Handle.h"
#include "platform/vehicles/WheeledVehicle.h"

namespace engine {

class ComponentRegistry;
class SceneObject;

namespace vehicles {

// A motorbike on two wheels in line: the front one (larger z) steers, the rear one drives. The
// rider keeps it upright: the body's roll is held level, and the bike leans into turns by the
// balance angle of a turning bike, atan(v² tan(steer) / (g · wheelbase)), up to maxLeanAngle;
// the lean is shown by turning `leanRoot` (the frame and rider) about the forward axis. It falls
// only in a hard crash: when its speed changes by more than crashSpeed in one fixed step, it lets
// go, tips over, runs `onCrash`, and stands up again after rightAfterSeconds.
class MotorbikeController : public WheeledVehicle {
 public:
  float maxLeanAngle = 40;  // degrees
  float leanSpeed = 90;     // degrees per second the lean follows its target
  float crashSpeed = 8;     // m/s lost or gained in one fixed step that throws the bike down
  Handle<SceneObject> leanRoot;
  EventList onCrash;

  MotorbikeController();

  // Degrees, positive leaning right.
  float lean() const { return lean_; }
  bool crashed() const { return crashed_; }

  void OnEnable() override;

  static void Register(ComponentRegistry& registry);

 protected:
  void Step(float seconds, RaycastVehicle& vehicle) override;
  std::string WheelCountProblem(std::size_t wheels) const override;

 private:
  void Crash();
  void Balance();
  void ShowLean();

  float lean_ = 0;
  bool crashed_ = false;
  float downFor_ = 0;  // seconds since the crash
  glm::vec3 lastVelocity_{0.0f};
  bool hasLastVelocity_ = false;
};

}  // namespace vehicles
}  // namespace engine
