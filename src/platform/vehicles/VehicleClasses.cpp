#include "platform/vehicles/VehicleClasses.h"

#include "platform/camera/CameraClasses.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/vehicles/CarController.h"
#include "platform/vehicles/MotorbikeController.h"
#include "platform/vehicles/VehicleFollowCamera.h"
#include "platform/vehicles/VehicleWheel.h"
#include "platform/vehicles/WheeledVehicle.h"

namespace engine::vehicles {

namespace {
template <class T>
void RegisterOnce(ComponentRegistry& registry) {
  if (!registry.Of<T>()) T::Register(registry);
}
}  // namespace

void RegisterVehicleClasses(ComponentRegistry& registry) {
  camera::RegisterCameraClasses(registry);  // the follow camera is one of the rig's virtual cameras
  RegisterOnce<VehicleWheel>(registry);
  RegisterOnce<WheeledVehicle>(registry);  // the base first: the kits name it
  RegisterOnce<CarController>(registry);
  RegisterOnce<MotorbikeController>(registry);
  RegisterOnce<VehicleFollowCamera>(registry);
}

}  // namespace engine::vehicles
