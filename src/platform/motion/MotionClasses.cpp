/*
 * Registers SplineMover unless the registry already holds it, so a repeated call adds nothing.
 */
#include "platform/motion/MotionClasses.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/motion/SplineMover.h"

namespace engine {

void RegisterMotionClasses(ComponentRegistry& registry) {
  if (!registry.Of<SplineMover>()) SplineMover::Register(registry);
}

}  // namespace engine
