/*
 * Registers the component's event list and the operation that fires it, which lets event lists be
 * chained.
 */
#include "game/story/PublicEvents.h"

#include "platform/core/ComponentRegistry.h"

namespace game {

void PublicEvents::Register(engine::ComponentRegistry& registry) {
  registry.Add<PublicEvents>("PublicEvents")
      .Field("Event", &PublicEvents::Event)
      .Operation("InvokeEvents", &PublicEvents::InvokeEvents);
}

}  // namespace game
