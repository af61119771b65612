#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/vehicles/RaycastVehicle.h"

namespace engine {

class ComponentRegistry;
class Rigidbody;
class SceneObject;

namespace vehicles {

class IControlSource;
class VehicleWheel;

// A driver's controls for one fixed step.
struct DriverControls {
  float throttle = 0;  // -1..1: forward; backward brakes, then reverses
  float steer = 0;     // -1 full left .. 1 full right
  bool brake = false;
  bool handbrake = false;
};

// What the car and motorbike kits share: a dynamic Rigidbody on the vehicle's root object (its
// origin is the centre of mass, +z forward, +y up), VehicleWheels on objects below it, and a
// RaycastVehicle in the physics world built from them. While `driven`, the named controls move
// it; otherwise it stands with its brakes on. Units: metres, seconds, newtons; angles in degrees.
//
// Content problems (no Rigidbody, no wheels, a wheel with a bad radius) give one warning naming
// the object, and the vehicle then stands still until the content changes.
class WheeledVehicle : public Component {
 public:
  // The named controls a driver uses (content names them).
  std::string throttleAxis = "Vertical";
  std::string steerAxis = "Horizontal";
  std::string brakeButton = "Brake";
  bool driven = false;

  float engineForce = 4000;       // newtons at the powered wheels, at a standstill
  float brakeForce = 8000;        // newtons, all wheels together
  float topSpeed = 30;            // m/s: the engine's pull fades to nothing here
  float reverseSpeed = 6;         // m/s
  float maxSteerAngle = 35;       // degrees at the steered wheels, at low speed
  float steerSpeed = 150;         // degrees per second the steering turns
  float rollingResistance = 200;  // newtons that slow a coasting vehicle

  float suspensionStiffness = 30;      // 1/s² (spring acceleration per metre of compression)
  float suspensionCompression = 4.4f;  // 1/s
  float suspensionDamping = 2.3f;      // 1/s, as the spring extends
  float suspensionTravel = 0.2f;       // metres
  float frictionSlip = 1.8f;           // tyre grip
  float rollInfluence = 0.1f;          // 0..1: how much cornering rolls the body

  // Where a driver steps out: PlaceAtExit puts them there. Without it, 2 m to the vehicle's left.
  Handle<SceneObject> exitPoint;

  // Seconds lying on its side or roof, slower than 1 m/s, before the vehicle rights itself; 0 never.
  float rightAfterSeconds = 3;

  // The driver takes the controls / leaves them (the brakes go on).
  void StartDriving();
  void StopDriving();
  // Puts `passenger` at the exit point, upright and facing the vehicle's heading (a driver getting out).
  void PlaceAtExit(SceneObject* passenger);
  // Controls from `source` in place of the engine's input; nullptr goes back to it.
  void SetControlSource(const IControlSource* source) { source_ = source; }

  // Metres per second along the vehicle's forward axis, after the last fixed step.
  float forwardSpeed() const;
  // Degrees the steered wheels are turned (positive right).
  float steering() const { return steerAngle_; }
  // Built in the physics world, with wheels, and driving.
  bool ready() const;
  const RaycastVehicle* raycastVehicle() const { return action_; }
  // The controls taken at the last fixed step.
  const DriverControls& controls() const { return controls_; }

  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;
  void Update() override;

  static void Register(ComponentRegistry& registry);

 protected:
  WheeledVehicle();
  // One fixed step of `seconds`: sets every wheel's controls on `vehicle`.
  virtual void Step(float seconds, RaycastVehicle& vehicle) = 0;
  // Reads controls of the kit's own into controls_ while driven (the car's handbrake).
  virtual void ReadExtraControls(const IControlSource& /*source*/) {}
  // Why this kit cannot drive on these wheels ("needs two wheels"), or "".
  virtual std::string WheelCountProblem(std::size_t wheels) const {
    return wheels == 0 ? "no VehicleWheel below it" : "";
  }
  // Upright and still, at the current heading; the kits call it to right a fallen vehicle.
  void SetUpright();
  // Moves the steering toward `targetDegrees` at steerSpeed.
  void TurnSteering(float targetDegrees, float seconds);
  // Rigidbody of the object, if usable as a chassis.
  Rigidbody* Chassis() const;
  // The usable wheels, in hierarchy order, as of the last fixed step; the raycast vehicle's wheel i
  // is wheels()[i].
  const std::vector<Handle<VehicleWheel>>& wheels() const { return wheels_; }
  // Counts the seconds the vehicle lies over (up tilted more than ~80 degrees) while slow, and rights
  // it after rightAfterSeconds.
  void RightWhenFallen(float seconds);

  float steerAngle_ = 0;
  float fallenFor_ = 0;
  DriverControls controls_;

 private:
  void Gather();
  void Report(const std::string& problems);
  void PlaceVisuals();

  const IControlSource* source_ = nullptr;
  RaycastVehicle* action_ = nullptr;  // owned by the physics world
  std::vector<Handle<VehicleWheel>> wheels_;
  // Scratch of Gather, kept for its capacity: a steady step allocates nothing.
  std::vector<VehicleWheel*> found_;
  std::vector<WheelSpec> specs_;
  std::string problems_;
  std::string reported_;
  bool usable_ = false;
};

}  // namespace vehicles
}  // namespace engine
