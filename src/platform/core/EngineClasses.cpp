/*
 * Hands one component registry to each engine area in turn, so that a single call makes the
 * classes of rendering, UI, physics, animation and the rest known to it.
 */
#include "platform/core/EngineClasses.h"

#include "platform/animation/AnimationClasses.h"
#include "platform/audio/AudioClasses.h"
#include "platform/camera/CameraClasses.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ik/IkClasses.h"
#include "platform/input/InputClasses.h"
#include "platform/motion/MotionClasses.h"
#include "platform/physics/PhysicsClasses.h"
#include "platform/render/RenderClasses.h"
#include "platform/timeline/TimelineClasses.h"
#include "platform/ui/UiClasses.h"
#include "platform/vehicles/VehicleClasses.h"

namespace engine {

// Call this before reading content that names these classes: a component reference or wired call
// whose class the registry cannot find fails to read.
void RegisterEngineClasses(ComponentRegistry& registry) {
  render::RegisterRenderClasses(registry);
  ui::RegisterUiClasses(registry);
  RegisterPhysicsClasses(registry);
  RegisterAnimationClasses(registry);
  RegisterAudioClasses(registry);
  camera::RegisterCameraClasses(registry);
  input::RegisterInputClasses(registry);
  RegisterIkClasses(registry);
  RegisterMotionClasses(registry);
  vehicles::RegisterVehicleClasses(registry);
  timeline::RegisterTimelineClasses(registry);
}

}  // namespace engine
