#pragma once

namespace engine {

class ComponentRegistry;

// Registers the animation component classes (so far "Animator"). Meant to be called from
// RegisterEngineClasses.
void RegisterAnimationClasses(ComponentRegistry& registry);

}  // namespace engine
