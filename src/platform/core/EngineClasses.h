#pragma once

namespace engine {

class ComponentRegistry;

// Registers the engine's own component classes (widgets, renderers, colliders, ...).
void RegisterEngineClasses(ComponentRegistry& registry);

}  // namespace engine
