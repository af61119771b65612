#pragma once

#include <vector>

#include "game/vehicles/VehicleTypes.h"
#include "game/vehicles/Vehicles.h"
#include "platform/core/Handle.h"
#include "platform/vehicles/VehicleFollowCamera.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

// Picks the motorbike of the scene that is in use, as CarManager does for cars; its log line is
// the bare index. UseAllBikes sets the camera's target whatever `useAll` holds.
class BikeManager : public Vehicles {
 public:
  BikeType SelectBike = BikeType::HeavyBike;
  engine::Handle<engine::vehicles::VehicleFollowCamera> mianBikeCam;
  std::vector<engine::Handle<engine::SceneObject>> bikeParent;
  bool useAll = false;
  int SelectedBikeIndex = 0;

  void UseAllBikes(engine::Transform* Bike);

  void OnEnable() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
