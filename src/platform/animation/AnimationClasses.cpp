#include "platform/animation/AnimationClasses.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/animation/Animator.h"

namespace engine {

// Classes already registered are kept, so that calling this again is harmless.
void RegisterAnimationClasses(ComponentRegistry& registry) {
  if (!registry.Of<Animator>()) Animator::Register(registry);
}

}  // namespace engine
