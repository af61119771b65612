/*
 * Checks a wheel's settings and registers its fields; WheeledVehicle::Gather leaves out a wheel
 * whose Problem is not empty and quotes the text in its warning.
 */
#include "platform/vehicles/VehicleWheel.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"

namespace engine::vehicles {

std::string VehicleWheel::Problem() const {
  // NaN compares false with everything, so `radius <= 0` alone would let it through.
  if (!std::isfinite(radius) || radius <= 0) return fmt::format("radius must be positive, got {}", radius);
  // Zero is accepted here, unlike for the radius.
  if (!std::isfinite(suspensionRestLength) || suspensionRestLength < 0)
    return fmt::format("suspensionRestLength must not be negative, got {}", suspensionRestLength);
  return {};
}

void VehicleWheel::Register(ComponentRegistry& registry) {
  registry.Add<VehicleWheel>("VehicleWheel")
      .Field("radius", &VehicleWheel::radius)
      .Field("suspensionRestLength", &VehicleWheel::suspensionRestLength)
      .Field("steered", &VehicleWheel::steered)
      .Field("powered", &VehicleWheel::powered)
      .Field("handbrake", &VehicleWheel::handbrake)
      .Field("visual", &VehicleWheel::visual);
}

}  // namespace engine::vehicles
