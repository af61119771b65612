#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::camera {

// Registers the virtual-camera rig: CameraBrain, VirtualCameraBase (abstract), VirtualCamera,
// FreeLookCamera, CameraCollider. Classes already registered are kept.
void RegisterCameraClasses(ComponentRegistry& registry);

}  // namespace engine::camera
