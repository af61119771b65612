#pragma once

#include <string>

#include "platform/vehicles/WheeledVehicle.h"

namespace engine {

class ComponentRegistry;

namespace vehicles {

// A car on four (or more) wheels. Throttle forward drives the powered wheels, with a pull that
// fades to nothing at topSpeed; throttle backward brakes while the car rolls forward, then
// reverses up to reverseSpeed. The brake button brakes every wheel; the handbrake locks the
// handbrake wheels and loosens their grip, so the tail slides. Steering narrows with speed, to
// highSpeedSteer of maxSteerAngle at topSpeed. A parked car (not driven) holds its brakes.
class CarController : public WheeledVehicle {
 public:
  std::string handbrakeButton = "Handbrake";
  float handbrakeForce = 6000;  // newtons, the handbrake wheels together
  float handbrakeGrip = 0.5f;   // grip factor of the handbrake wheels while it is pulled
  float highSpeedSteer = 0.4f;  // fraction of maxSteerAngle left at topSpeed

  static void Register(ComponentRegistry& registry);

 protected:
  void Step(float seconds, RaycastVehicle& vehicle) override;
  void ReadExtraControls(const IControlSource& source) override;
};

}  // namespace vehicles
}  // namespace engine
