/*
 * Applies the bike chosen in the content whenever the component is enabled. OnEnable turns the
 * enum into a list index and leaves the switching to SelectVehicle, while UseAllBikes moves only
 * the camera.
 */
#include "game/vehicles/BikeManager.h"

#include <string>

#include "game/vehicles/VehicleSelection.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace game {

void BikeManager::OnEnable() {
  if (useAll) return;
  // The enum values double as positions in bikeParent: DirtBike gives 1 and so activates the
  // second entry.
  SelectedBikeIndex = static_cast<int>(SelectBike);
  engine::Log::Info(std::to_string(SelectedBikeIndex));
  SelectVehicle(bikeParent, SelectedBikeIndex, mianBikeCam.Get(), "BikeManager on '" + sceneObject().Path() + "'");
}

void BikeManager::UseAllBikes(engine::Transform* Bike) {
  // Without a camera the call does nothing; a null Bike is passed on as a null target.
  if (auto* camera = mianBikeCam.Get()) camera->SetTarget(Bike ? &Bike->sceneObject() : nullptr);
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
