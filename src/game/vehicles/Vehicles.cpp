/*
 * Registers the managers' common base, with no fields or operations.
 */
#include "game/vehicles/Vehicles.h"

#include "platform/core/ComponentRegistry.h"

namespace game {

void Vehicles::Register(engine::ComponentRegistry& registry) { registry.Add<Vehicles>("Vehicles"); }

}  // namespace game
