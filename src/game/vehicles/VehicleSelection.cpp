/*
 * Switches the vehicles in one pass over the list; an empty entry is warned about and skipped, so
 * it does not stop the rest.
 */
#include "game/vehicles/VehicleSelection.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/vehicles/VehicleFollowCamera.h"

namespace game {

void SelectVehicle(const std::vector<engine::Handle<engine::SceneObject>>& vehicles, int index,
                   engine::vehicles::VehicleFollowCamera* camera, const std::string& owner) {
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    engine::SceneObject* vehicle = vehicles[i].Get();
    if (!vehicle) {
      engine::Log::Warning(owner + ": entry " + std::to_string(i) + " of the vehicle list is empty");
      continue;
    }
    // Comparing as signed ints lets a negative index match nothing, which turns every vehicle off.
    if (static_cast<int>(i) != index) {
      vehicle->SetActive(false);
      continue;
    }
    vehicle->SetActive(true);
    // Checked only for the chosen entry, so a missing camera still leaves that vehicle active.
    if (camera) camera->SetTarget(vehicle);
    else
      engine::Log::Warning(owner + ": no vehicle camera is set; the camera's target stays as it was");
  }
}

}  // namespace game
