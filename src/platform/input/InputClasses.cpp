/*
 * Adds the on-screen control classes to a registry, asking for each one first so that repeated
 * calls do no harm.
 */
#include "platform/input/InputClasses.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchJoystick.h"

namespace engine::input {

void RegisterInputClasses(ComponentRegistry& registry) {
  if (!registry.Of<TouchJoystick>()) TouchJoystick::Register(registry);
  if (!registry.Of<TouchButton>()) TouchButton::Register(registry);
}

}  // namespace engine::input
