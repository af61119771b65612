/*
 * Registers Audio by name, so derived components can give it as base.
 */
#include "game/audio/Audio.h"

#include "platform/core/ComponentRegistry.h"

namespace game {

void Audio::Register(engine::ComponentRegistry& registry) { registry.Add<Audio>("Audio"); }

}  // namespace game
