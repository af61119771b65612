#pragma once

#include "platform/camera/CameraBlend.h"

namespace engine {
class Engine;
}

namespace game {

// Writes the default blend of the camera rig's brain (the CameraManager's, or else the first
// CameraBrain of the loaded scenes), used for the next switch between live virtual cameras.
// Nothing without a brain.
void SetRigDefaultBlend(engine::Engine& engine, const engine::camera::CameraBlendDefinition& blend);

}  // namespace game
