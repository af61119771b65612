/*
 * Connects the action button to this relay through HoldOrPressRelay, which does the work for both
 * steps: Assign attaches Events to the presser, and the completed hold calls Events.
 */
#include "game/story/FillerButtonEvents.h"

#include "game/story/HoldOrPressRelay.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

void FillerButtonEvents::AssignEvents() { HoldOrPressRelay<FillerButtonEvents>::Assign(*this, true); }

// isFiller is true, so Run returns after the lists and leaves the button's listeners in place.
void FillerButtonEvents::Events() { HoldOrPressRelay<FillerButtonEvents>::Run(*this, isFiller); }

// Only one relay is held; a new one replaces the previous one.
void FillerButtonEvents::AddConditionalEvent(ConditionalTriggerEvents* events) { ConditionalEvents = events; }

void FillerButtonEvents::Register(engine::ComponentRegistry& registry) {
  registry.Add<FillerButtonEvents>("FillerButtonEvents")
      .Field("Button", &FillerButtonEvents::Button)
      .Field("OnButtonClick", &FillerButtonEvents::OnButtonClick)
      .Field("ConditionalEvents", &FillerButtonEvents::ConditionalEvents)
      .Operation("AssignEvents", &FillerButtonEvents::AssignEvents)
      .Operation("Events", &FillerButtonEvents::Events)
      .Operation("AddConditionalEvent", &FillerButtonEvents::AddConditionalEvent)
      .Operation("RemoveConditionalEvent", &FillerButtonEvents::RemoveConditionalEvent);
}

}  // namespace game
