/*
 * Gathers the class registration of the engine's subsystems into one call, so that a caller can
 * fill a registry without naming them.
 */
#include "platform/EngineClasses.h"

#include "platform/ComponentRegistry.h"
#include "platform/animation/AnimationClasses.h"
#include "platform/audio/AudioClasses.h"
#include "platform/camera/CameraClasses.h"
#include "platform/input/InputClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/RenderClasses.h"
#include "platform/timeline/TimelineClasses.h"
#include "platform/ui/UiClasses.h"

namespace engine {

void RegisterEngineClasses(ComponentRegistry& registry) {
  // All the calls add to the same registry; a subsystem without a line here is left out of what
  // this function registers.
  render::RegisterRenderClasses(registry);
  ui::RegisterUiClasses(registry);
  RegisterPhysicsClasses(registry);
  RegisterAnimationClasses(registry);
  RegisterAudioClasses(registry);
  camera::RegisterCameraClasses(registry);
  input::RegisterInputClasses(registry);
  timeline::RegisterTimelineClasses(registry);
}

}  // namespace engine
