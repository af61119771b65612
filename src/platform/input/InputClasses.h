#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::input {

// Registers the on-screen controls: TouchJoystick and TouchButton. Classes already registered are kept.
void RegisterInputClasses(ComponentRegistry& registry);

}  // namespace engine::input
