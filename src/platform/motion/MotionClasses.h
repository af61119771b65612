#pragma once

namespace engine {

class ComponentRegistry;

// Path movers: SplineMover.
void RegisterMotionClasses(ComponentRegistry& registry);

}  // namespace engine
