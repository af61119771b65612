#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/Handle.h"
#include "platform/physics/IPhysicsAction.h"
#include "platform/physics/PhysicsBody.h"

class btRaycastVehicle;

namespace engine {

class SceneObject;

namespace vehicles {

// Where a wheel sits and how it is sprung. Positions are metres in the chassis object's frame,
// whose origin is the body's centre of mass; rays go down the chassis's -y, forward is +z.
struct WheelSpec {
  glm::vec3 connection{0.0f};         // top of the suspension
  float radius = 0.35f;               // metres
  float suspensionRestLength = 0.3f;  // metres from the connection to the wheel centre, unloaded
  bool front = false;
  bool operator==(const WheelSpec&) const = default;
};

// The springs and the grip, the same for every wheel of a vehicle.
struct SuspensionTuning {
  float stiffness = 30.0f;          // spring acceleration per metre of compression (1/s²; times the chassis mass)
  float compressionDamping = 4.4f;  // 1/s, times the chassis mass
  float relaxationDamping = 2.3f;   // 1/s, times the chassis mass
  float travel = 0.2f;              // metres the suspension may compress from rest
  float maxForce = 20000.0f;        // newtons per wheel
  float frictionSlip = 1.8f;        // grip: the tyre slides beyond this many times its load
  float rollInfluence = 0.1f;       // 0: side forces act at the centre of mass (no body roll); 1: at the ground
  bool operator==(const SuspensionTuning&) const = default;
};

// What a wheel was doing after the last fixed step.
struct WheelState {
  Pose pose;                   // the wheel's centre and its rotation (steering and spin included)
  bool grounded = false;       // the ray reached the ground
  float suspensionLength = 0;  // metres, connection to wheel centre
  float skid = 1;              // 1 rolling, towards 0 sliding
};

// Bullet's raycast vehicle on the dynamic body of one scene object: each wheel is a ray down from
// its connection point, a spring, and a tyre that drives, brakes and grips. The physics world owns
// it (PhysicsWorld::AddAction). It finds the chassis body before every step, and remakes the Bullet
// vehicle when that body was rebuilt; without a dynamic body it does nothing. Rays hit solid
// colliders on the layers the chassis collides with, never triggers, the chassis, or anything
// below the chassis object.
class RaycastVehicle : public IPhysicsAction {
 public:
  explicit RaycastVehicle(SceneObject& chassis);
  ~RaycastVehicle() override;
  RaycastVehicle(const RaycastVehicle&) = delete;
  RaycastVehicle& operator=(const RaycastVehicle&) = delete;

  // Remakes the Bullet vehicle at the next step if either differs from what it was built with.
  void Configure(const std::vector<WheelSpec>& wheels, const SuspensionTuning& tuning);
  // Newtons along the wheel's heading (negative reverses), newtons of brake, radians of steering
  // (positive turns right), and the wheel's grip as a factor of the tuning's frictionSlip.
  void SetWheelControls(std::size_t wheel, float engineForce, float brakeForce, float steering, float grip = 1);
  // While asleep (the chassis at rest, no wheel driving), the vehicle skips its rays.
  const std::vector<WheelState>& wheels() const { return states_; }
  bool built() const { return vehicle_ != nullptr; }
  // Wheels whose ray reached the ground at the last step.
  int groundedWheels() const;

  void BeforeStep(PhysicsWorld& world, float seconds) override;
  void AfterStep(PhysicsWorld& world) override;

 private:
  class Raycaster;
  class Action;
  struct Controls {
    float engineForce = 0, brakeForce = 0, steering = 0, grip = 1;
  };
  void Build(PhysicsWorld& world, PhysicsBody& body);
  void Drop();

  Handle<SceneObject> chassis_;
  std::vector<WheelSpec> specs_;
  SuspensionTuning tuning_;
  std::vector<Controls> controls_;
  std::vector<WheelState> states_;
  bool dirty_ = true;
  std::uint64_t bodySerial_ = 0;  // the chassis body the Bullet vehicle was made on
  std::unique_ptr<Raycaster> raycaster_;
  std::unique_ptr<btRaycastVehicle> vehicle_;
  std::unique_ptr<Action> action_;  // what Bullet steps: the vehicle, unless it sleeps
  PhysicsWorld* world_ = nullptr;   // where action_ was added
};

}  // namespace vehicles
}  // namespace engine
