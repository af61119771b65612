#pragma once

namespace engine {
class HookRegistry;
}

namespace game {

// Registers the game's state hook classes under the names controller assets use.
void RegisterAnimationHooks(engine::HookRegistry& registry);

}  // namespace game
