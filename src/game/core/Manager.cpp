/*
 * Registers the base type that GameManager names in its registration.
 */
#include "game/core/Manager.h"

#include "platform/core/ComponentRegistry.h"

namespace game {

void Manager::Register(engine::ComponentRegistry& registry) { registry.Add<Manager>("Manager"); }

}  // namespace game
