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

// Picks the car of the scene that is in use. Each time it is enabled, unless `useAll`, it shows
// only carParent[SelectCar] and points the car camera at it ("car index N" in the log); with
// `useAll` the cars stay as content placed them and useThisCar names the camera's target.
class CarManager : public Vehicles {
 public:
  carType SelectCar = carType::Tocus;
  engine::Handle<engine::vehicles::VehicleFollowCamera> mianCarCam;
  std::vector<engine::Handle<engine::SceneObject>> carParent;
  int SelectedCarIndex = 0;
  bool useAll = false;

  // With useAll, the car camera's target := useThis; otherwise nothing.
  void useThisCar(engine::Transform* useThis);

  void OnEnable() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
