/*
 * Works in one of two modes picked by useAll. When it is off, enabling the component activates a
 * single car through SelectVehicle; when it is on, OnEnable leaves the cars alone and useThisCar
 * steers the camera.
 */
#include "game/vehicles/CarManager.h"

#include <string>

#include "game/vehicles/VehicleSelection.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace game {

void CarManager::OnEnable() {
  if (useAll) return;
  // Hummer is 2 and needs a third entry in carParent; with only two, SelectVehicle deactivates
  // both and the camera keeps its target.
  SelectedCarIndex = static_cast<int>(SelectCar);
  engine::Log::Info("car index " + std::to_string(SelectedCarIndex));
  SelectVehicle(carParent, SelectedCarIndex, mianCarCam.Get(), "CarManager on '" + sceneObject().Path() + "'");
}

void CarManager::useThisCar(engine::Transform* useThis) {
  if (!useAll) return;
  if (auto* camera = mianCarCam.Get()) camera->SetTarget(useThis ? &useThis->sceneObject() : nullptr);
}

void CarManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<CarManager>("CarManager")
      .Base<Vehicles>()
      .Field("SelectCar", &CarManager::SelectCar)
      .Field("mianCarCam", &CarManager::mianCarCam)
      .Field("carParent", &CarManager::carParent)
      .Field("SelectedCarIndex", &CarManager::SelectedCarIndex)
      .Field("useAll", &CarManager::useAll)
      .Operation("useThisCar", &CarManager::useThisCar);
}

}  // namespace game
