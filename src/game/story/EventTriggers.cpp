/*
 * Registers the relay's four event lists as named fields, without operations; the inline lifecycle
 * overrides in the class invoke them.
 */
#include "game/story/EventTriggers.h"

#include "platform/core/ComponentRegistry.h"

namespace game {

void EventTriggers::Register(engine::ComponentRegistry& registry) {
  registry.Add<EventTriggers>("EventTriggers")
      .Field("OnCreateEvent", &EventTriggers::OnCreateEvent)
      .Field("OnActivateEvent", &EventTriggers::OnActivateEvent)
      .Field("OnStartEvent", &EventTriggers::OnStartEvent)
      .Field("OnDeactivateEvents", &EventTriggers::OnDeactivateEvents);
}

}  // namespace game
