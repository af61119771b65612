/*
 * Turns a driver's controls into force, brake, steering and grip for each wheel of a car, once per
 * step. Step first settles totals for the whole car from throttle, brake and forward speed, then
 * shares them out among the wheels, and last lets the handbrake override the wheels it acts on.
 * The results go to the RaycastVehicle by wheel index.
 */
#include "platform/vehicles/CarController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/vehicles/IControlSource.h"
#include "platform/vehicles/VehicleWheel.h"

namespace engine::vehicles {

namespace {
constexpr float kRolling = 0.5f;  // m/s: slower than this the car counts as standing for the brake-or-reverse choice
}

void CarController::ReadExtraControls(const IControlSource& source) {
  controls_.handbrake = source.GetButton(handbrakeButton);
}

void CarController::Step(float seconds, RaycastVehicle& vehicle) {
  float speed = forwardSpeed();
  float throttle = controls_.throttle;
  float drive = 0;  // newtons, all powered wheels together
  // With no throttle and no brake button this value stands, which is what holds a parked car.
  float brake = driven ? 0.0f : brakeForce;
  if (throttle > 0) {
    if (speed < -kRolling) brake = throttle * brakeForce;
    else
      drive = throttle * engineForce * std::max(0.0f, 1.0f - speed / std::max(topSpeed, 0.1f));
  } else if (throttle < 0) {
    if (speed > kRolling) brake = -throttle * brakeForce;
    else
      drive = throttle * engineForce * std::max(0.0f, 1.0f - -speed / std::max(reverseSpeed, 0.1f));
  }
  if (controls_.brake) brake = brakeForce;

  float fraction = std::clamp(std::abs(speed) / std::max(topSpeed, 0.1f), 0.0f, 1.0f);
  // With maxSteerAngle 30 and highSpeedSteer 0.4, half of topSpeed gives 30 * (1 - 0.6 * 0.5) = 21
  // degrees. Speed beyond topSpeed narrows it no further, as the fraction is clamped.
  float reach = maxSteerAngle * (1.0f + (highSpeedSteer - 1.0f) * fraction);
  TurnSteering(controls_.steer * reach, seconds);

  const auto& wheels = this->wheels();
  // Counted before the sharing loop, because each wheel's share depends on how many wheels take
  // part.
  int powered = 0, total = static_cast<int>(wheels.size()), handbraked = 0;
  for (const auto& handle : wheels) {
    if (const VehicleWheel* wheel = handle.Get()) {
      powered += wheel->powered;
      handbraked += wheel->handbrake;
    }
  }
  float steerRadians = glm::radians(steerAngle_);
  for (std::size_t i = 0; i < wheels.size(); ++i) {
    const VehicleWheel* wheel = wheels[i].Get();
    // Skipping keeps the index of the wheels that follow, which is how the vehicle tells them
    // apart.
    if (!wheel) continue;
    float force = wheel->powered && powered > 0 ? drive / static_cast<float>(powered) : 0.0f;
    float wheelBrake = brake / static_cast<float>(total);
    // Coasting: a little resistance, so that a car left to itself slows down.
    if (force == 0 && wheelBrake == 0) wheelBrake = rollingResistance / static_cast<float>(total);
    float grip = 1;
    if (controls_.handbrake && wheel->handbrake && handbraked > 0) {
      force = 0;
      // The larger of the two brakes counts, not their sum, so pulling the handbrake never weakens
      // the foot brake on this wheel.
      wheelBrake = std::max(wheelBrake, handbrakeForce / static_cast<float>(handbraked));
      grip = handbrakeGrip;
    }
    vehicle.SetWheelControls(i, force, wheelBrake, wheel->steered ? steerRadians : 0.0f, grip);
  }
  RightWhenFallen(seconds);
}

void CarController::Register(ComponentRegistry& registry) {
  registry.Add<CarController>("CarController")
      .Base<WheeledVehicle>()
      .Field("handbrakeButton", &CarController::handbrakeButton)
      .Field("handbrakeForce", &CarController::handbrakeForce)
      .Field("handbrakeGrip", &CarController::handbrakeGrip)
      .Field("highSpeedSteer", &CarController::highSpeedSteer);
}

}  // namespace engine::vehicles
