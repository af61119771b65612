/*
 * Drives a two-wheeled vehicle that would fall over if left to physics alone. Each step first
 * looks for a crash, then turns the controls into wheel forces, and then either times how long the
 * bike lies down or works out the lean and levels the body. The physical body stays level while
 * riding; the lean is a separate angle shown on leanRoot. The crashed flag switches between the
 * two modes and cuts throttle, steering and balancing while it is set.
 */
#include "platform/vehicles/MotorbikeController.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicles/VehicleWheel.h"

namespace engine::vehicles {

namespace {
constexpr float kGravity = 9.81f;
// Used as a rate on the roll angle: a tilt of 0.1 rad is corrected at 1 rad/s.
constexpr float kHoldRate = 10.0f;  // 1/s: how hard the rider holds the body level
constexpr float kTipRate = 1.5f;    // rad/s the bike starts to tip at in a crash
}  // namespace

MotorbikeController::MotorbikeController() {
  engineForce = 2500;
  brakeForce = 5000;
  topSpeed = 35;
  reverseSpeed = 3;
  maxSteerAngle = 30;
  // Two wheels carry what four carry on a car.
  suspensionStiffness = 60;
  suspensionCompression = 6;
  suspensionDamping = 4;
  suspensionTravel = 0.15f;
  rollInfluence = 0;  // side grip acts at the centre of mass: cornering does not roll the body
}

void MotorbikeController::OnEnable() {
  WheeledVehicle::OnEnable();
  // Makes the next step only record the velocity, so a speed from before the bike was disabled is
  // not compared with the new one and taken for a crash.
  hasLastVelocity_ = false;
}

// An empty string means the count is fine. Step indexes wheels 0 and 1 directly, so it depends on
// there being two.
std::string MotorbikeController::WheelCountProblem(std::size_t wheels) const {
  if (wheels == 2) return {};
  return fmt::format("needs two VehicleWheels below it (front and rear), found {}", wheels);
}

void MotorbikeController::Crash() {
  crashed_ = true;
  downFor_ = 0;
  if (Rigidbody* body = sceneObject().GetComponent<Rigidbody>()) {
    // A lean to the right is positive and gives -1, because a negative turn about forward carries
    // the top to the right. A bike with no lean gets +1 and tips left.
    float side = lean_ != 0 ? -std::copysign(1.0f, lean_) : 1.0f;  // over to the side it leant to
    body->SetAngularVelocity(body->angularVelocity() + transform().forward() * (side * kTipRate));
  }
  // Runs after the flag and timer are set, so a call wired here already sees crashed() as true.
  onCrash.Invoke();
}

void MotorbikeController::Balance() {
  Rigidbody* body = sceneObject().GetComponent<Rigidbody>();
  if (!body) return;
  glm::vec3 forward = transform().forward();
  glm::vec3 up = transform().up();
  // World up crossed with forward gives the level direction to the bike's right, the reference
  // that roll is measured against.
  glm::vec3 flatRight = glm::cross(glm::vec3(0, 1, 0), forward);
  if (glm::length(flatRight) < 1e-3f) return;  // nose straight up or down: nothing to hold
  flatRight = glm::normalize(flatRight);
  float roll = std::atan2(glm::dot(up, flatRight), up.y);  // positive: tilted to the right
  // A positive turn about forward tilts the top to the left.
  glm::vec3 spin = body->angularVelocity();
  // Replaces only the part of the spin about forward, leaving pitch and yaw to physics. The old
  // part is subtracted, so the new roll rate is exactly roll * kHoldRate and does not build up
  // from step to step.
  spin += forward * (roll * kHoldRate - glm::dot(spin, forward));
  body->SetAngularVelocity(spin);
}

void MotorbikeController::ShowLean() {
  SceneObject* root = leanRoot.Get();
  if (!root) return;
  // The lean root's own rotation belongs to the kit: level at rest, turned about forward by the lean.
  root->transform().localRotation = glm::angleAxis(glm::radians(-lean_), glm::vec3(0, 0, 1));
}

void MotorbikeController::Step(float seconds, RaycastVehicle& vehicle) {
  Rigidbody* body = sceneObject().GetComponent<Rigidbody>();
  glm::vec3 velocity = body ? body->velocity() : glm::vec3(0.0f);
  // Compares velocities as vectors, so a sharp change of direction counts too. Going from 10 m/s
  // to rest in one step differs by 10, above the default limit of 8. A bike already down cannot
  // crash again.
  if (!crashed_ && hasLastVelocity_ && glm::length(velocity - lastVelocity_) > crashSpeed) Crash();
  lastVelocity_ = velocity;
  hasLastVelocity_ = true;

  const auto& wheels = this->wheels();
  const VehicleWheel* a = wheels[0].Get();
  const VehicleWheel* b = wheels[1].Get();
  if (!a || !b) return;
  float za = transform().InverseTransformPoint(a->transform().position()).z;
  float zb = transform().InverseTransformPoint(b->transform().position()).z;
  // Front and rear come from the wheels' positions along the bike's own z, not from their order in
  // the list; on a tie the first is the front.
  std::size_t front = za >= zb ? 0 : 1, rear = 1 - front;
  // The floor keeps the division in the balance angle below finite when both wheels share the same
  // z.
  float wheelbase = std::max(std::abs(za - zb), 0.1f);

  float speed = forwardSpeed();
  float throttle = crashed_ ? 0.0f : controls_.throttle;
  // A crashed bike brakes fully, and its throttle is zero, so it slides to a stop.
  float drive = 0, brake = driven && !crashed_ ? 0.0f : brakeForce;
  if (throttle > 0) {
    if (speed < -0.5f) brake = throttle * brakeForce;
    else
      drive = throttle * engineForce * std::max(0.0f, 1.0f - speed / std::max(topSpeed, 0.1f));
  } else if (throttle < 0) {
    if (speed > 0.5f) brake = -throttle * brakeForce;
    else
      drive = throttle * engineForce * std::max(0.0f, 1.0f - -speed / std::max(reverseSpeed, 0.1f));
  }
  if (controls_.brake && !crashed_) brake = brakeForce;
  if (drive == 0 && brake == 0) brake = rollingResistance;

  TurnSteering(crashed_ ? 0.0f : controls_.steer * maxSteerAngle, seconds);
  float steer = glm::radians(steerAngle_);
  // The front wheel takes the larger share of the braking: 5000 N splits into 3000 front and 2000
  // rear.
  vehicle.SetWheelControls(front, 0, brake * 0.6f, steer);
  vehicle.SetWheelControls(rear, drive, brake * 0.4f, 0);

  if (crashed_) {
    lean_ = 0;
    downFor_ += seconds;
    // With rightAfterSeconds at zero or below, the bike stays down.
    if (rightAfterSeconds > 0 && downFor_ >= rightAfterSeconds) {
      SetUpright();
      crashed_ = false;
      // Drops the stored velocity, so a jump caused by standing up does not count as another
      // crash.
      hasLastVelocity_ = false;
    }
  } else {
    // At 5 m/s with 10 degrees of steering and a 1.4 m wheelbase, this is atan(25 * 0.176 /
    // 13.73), about 18 degrees.
    float balance = std::atan(speed * speed * std::tan(steer) / (kGravity * wheelbase));
    float target = std::clamp(glm::degrees(balance), -maxLeanAngle, maxLeanAngle);
    float step = std::max(0.0f, leanSpeed) * seconds;
    // Moves towards the target without passing it: at 90 degrees per second and a 0.02 s step, by
    // 1.8 degrees at most.
    lean_ += std::clamp(target - lean_, -step, step);
    Balance();
  }
  ShowLean();
}

void MotorbikeController::Register(ComponentRegistry& registry) {
  registry.Add<MotorbikeController>("MotorbikeController")
      .Base<WheeledVehicle>()
      .Field("maxLeanAngle", &MotorbikeController::maxLeanAngle)
      .Field("leanSpeed", &MotorbikeController::leanSpeed)
      .Field("crashSpeed", &MotorbikeController::crashSpeed)
      .Field("leanRoot", &MotorbikeController::leanRoot)
      .Field("onCrash", &MotorbikeController::onCrash)
      .State<float>("lean", [](const MotorbikeController& m) { return m.lean(); })
      .State<bool>("crashed", [](const MotorbikeController& m) { return m.crashed(); });
}

}  // namespace engine::vehicles
