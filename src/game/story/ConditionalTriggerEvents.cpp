/*
 * Makes the event list and the operation that invokes it known to the component registry under
 * fixed names.
 */
#include "game/story/ConditionalTriggerEvents.h"

#include "platform/core/ComponentRegistry.h"

namespace game {

void ConditionalTriggerEvents::Register(engine::ComponentRegistry& registry) {
  registry.Add<ConditionalTriggerEvents>("ConditionalTriggerEvents")
      .Field("OnConditionEvent", &ConditionalTriggerEvents::OnConditionEvent)
      .Operation("OnEvent", &ConditionalTriggerEvents::OnEvent);
}

}  // namespace game
