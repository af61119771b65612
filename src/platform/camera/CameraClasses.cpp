/*
 * Adds the camera component classes to a registry, asking before each one whether the registry
 * already holds it, so a repeated call, or a class registered earlier by other code, does not lead
 * to a second entry.
 */
#include "platform/camera/CameraClasses.h"

#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraCollider.h"
#include "platform/camera/FreeLookCamera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraBase.h"
#include "platform/core/ComponentRegistry.h"

namespace engine::camera {

namespace {
template <class T>
void Once(ComponentRegistry& registry) {
  if (!registry.Of<T>()) T::Register(registry);
}
}  // namespace

void RegisterCameraClasses(ComponentRegistry& registry) {
  Once<VirtualCameraBase>(registry);  // the base first: the cameras name it
  Once<VirtualCamera>(registry);
  Once<FreeLookCamera>(registry);
  Once<CameraCollider>(registry);
  Once<CameraBrain>(registry);
}

}  // namespace engine::camera
