#include "platform/animation/AnimationClasses.h"

#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"

namespace engine {

// Classes already registered are kept, so that calling this again is harmless.
void RegisterAnimationClasses(ComponentRegistry& registry) {
  if (!registry.Of<Animator>()) Animator::Register(registry);
}

}  // namespace engine
