/*
 * Runs the wait and the list as a routine started by OnEnable; EnableDelay is read once per run,
 * so a later change affects the next enabling.
 */
#include "game/story/EventTriggersDelay.h"

#include "platform/core/ComponentRegistry.h"

namespace game {

engine::Routine EventTriggersDelay::Delay() {
  co_await engine::WaitForSeconds(EnableDelay);
  OnActivateEvent.Invoke();
}

void EventTriggersDelay::Register(engine::ComponentRegistry& registry) {
  registry.Add<EventTriggersDelay>("EventTriggersDelay")
      .Field("EnableDelay", &EventTriggersDelay::EnableDelay)
      .Field("OnActivateEvent", &EventTriggersDelay::OnActivateEvent);
}

}  // namespace game
