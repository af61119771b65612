#pragma once

namespace engine {
class ComponentRegistry;
}

namespace game {

// Registers every component class of the game under the names content uses.
// Engine classes (engine::RegisterEngineClasses) must be registered first.
void RegisterGameClasses(engine::ComponentRegistry& registry);

}  // namespace game
