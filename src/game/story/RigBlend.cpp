/*
 * Sets the rig's default blend, looking the brain up anew on each call.
 */
#include "game/story/RigBlend.h"

#include "game/actors/CameraManager.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/Engine.h"

namespace game {

void SetRigDefaultBlend(engine::Engine& engine, const engine::camera::CameraBlendDefinition& blend) {
  engine::camera::CameraBrain* brain = nullptr;
  if (CameraManager* manager = CameraManager::Instance()) brain = manager->CameraBrain.Get();
  // Reached both without a manager and when the manager's own handle is empty.
  if (!brain) brain = engine.FindObjectOfType<engine::camera::CameraBrain>();
  if (brain) brain->defaultBlend = blend;
}

}  // namespace game
