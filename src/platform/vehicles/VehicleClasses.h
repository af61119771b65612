#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::vehicles {

// The car and motorbike kits' components; classes already registered are kept.
void RegisterVehicleClasses(ComponentRegistry& registry);

}  // namespace engine::vehicles
