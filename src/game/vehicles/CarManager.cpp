#include "game/vehicles/CarManager.h"

#include <string>

#include "game/vehicles/VehicleSelection.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace game {

void CarManager::OnEnable() {
  if (useAll) return;
  SelectedCarIndex = static_cast<int>(SelectCar);
  engine::Log::Info("car index " + std::to_string(SelectedCarIndex));
  SelectVehicle(carParent, SelectedCarIndex, mianCarCam.Get(), "CarManager on '" + gameObject().Path() + "'");
}

void CarManager::useThisCar(engine::Transform* useThis) {
  if (!useAll) return;
  if (auto* camera = mianCarCam.Get()) camera->SetTarget(useThis ? &useThis->gameObject() : nullptr);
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
