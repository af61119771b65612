#include "game/vehicles/BikeManager.h"

#include <string>

#include "game/vehicles/VehicleSelection.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace game {

void BikeManager::OnEnable() {
  if (useAll) return;
  SelectedBikeIndex = static_cast<int>(SelectBike);
  engine::Log::Info(std::to_string(SelectedBikeIndex));
  SelectVehicle(bikeParent, SelectedBikeIndex, mianBikeCam.Get(), "BikeManager on '" + gameObject().Path() + "'");
}

void BikeManager::UseAllBikes(engine::Transform* Bike) {
  if (auto* camera = mianBikeCam.Get()) camera->SetTarget(Bike ? &Bike->gameObject() : nullptr);
}

void BikeManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<BikeManager>("BikeManager")
      .Base<Vehicles>()
      .Field("SelectBike", &BikeManager::SelectBike)
      .Field("mianBikeCam", &BikeManager::mianBikeCam)
      .Field("bikeParent", &BikeManager::bikeParent)
      .Field("useAll", &BikeManager::useAll)
      .Field("SelectedBikeIndex", &BikeManager::SelectedBikeIndex)
      .Operation("UseAllBikes", &BikeManager::UseAllBikes);
}

}  // namespace game
