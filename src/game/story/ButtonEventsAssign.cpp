/*
 * Connects a scene step's action list to the shared action button. AssignEvents and Events both
 * pass this component to HoldOrPressRelay, which works on its public fields, so renaming a field
 * affects that template too.
 */
#include "game/story/ButtonEventsAssign.h"

#include "game/story/HoldOrPressRelay.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

void ButtonEventsAssign::AssignEvents() { HoldOrPressRelay<ButtonEventsAssign>::Assign(*this, false); }

// The mode is read when the action completes, so `isFiller` should not change between AssignEvents
// and this call.
void ButtonEventsAssign::Events() { HoldOrPressRelay<ButtonEventsAssign>::Run(*this, isFiller); }

// There is one slot: a new reference replaces the previous one.
void ButtonEventsAssign::AddConditionalEvent(ConditionalTriggerEvents* events) { ConditionalEvents = events; }

void ButtonEventsAssign::Register(engine::ComponentRegistry& registry) {
  registry.Add<ButtonEventsAssign>("ButtonEventsAssign")
      .Field("Button", &ButtonEventsAssign::Button)
      .Field("OnButtonClick", &ButtonEventsAssign::OnButtonClick)
      .Field("isFiller", &ButtonEventsAssign::isFiller)
      .Field("ConditionalEvents", &ButtonEventsAssign::ConditionalEvents)
      .Operation("AssignEvents", &ButtonEventsAssign::AssignEvents)
      .Operation("Events", &ButtonEventsAssign::Events)
      .Operation("AddConditionalEvent", &ButtonEventsAssign::AddConditionalEvent)
      .Operation("RemoveConditionalEvent", &ButtonEventsAssign::RemoveConditionalEvent);
}

}  // namespace game
