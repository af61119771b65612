/*
 * Attaches a scene step to the completion of a hold on the shared action button. AssignEvents sets
 * the presser's mode, shows the button and installs a handler; when the hold completes, that
 * handler calls Events, which runs the step's own list and then the conditional one. Neither the
 * image's fill nor the button's click list is touched here.
 */
#include "game/story/FillerButtonEvents.h"

#include "game/story/ActionButton.h"
#include "game/story/ConditionalTriggerEvents.h"
#include "game/story/_UIPresser.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/Button.h"

namespace game {

void FillerButtonEvents::AssignEvents() {
  ActionButton action(*this, Button.Get());
  if (!action.Present()) return;
  _UIPresser* presser = action.Presser();
  if (presser) presser->isFiller = isFiller;
  action.Show(false);
  // The button has been shown by now, so without a presser it is visible but completes nothing for
  // this relay.
  if (!presser) return;
  // Removing the old listeners first means that calling AssignEvents twice still runs Events once
  // per hold, and that an earlier step's handler is gone.
  presser->OnCompleteEvent.RemoveAllListeners();
  // The action button outlives scene steps: a listener must not call a relay that is gone.
  presser->OnCompleteEvent.AddListener([self = engine::Handle<FillerButtonEvents>(this)] {
    if (FillerButtonEvents* relay = self.Get()) relay->Events();
  });
}

void FillerButtonEvents::Events() {
  OnButtonClick.Invoke();
  // Read after OnButtonClick, so its listeners can still set or clear the conditional list for
  // this hold.
  if (ConditionalTriggerEvents* conditional = ConditionalEvents.Get()) conditional->OnConditionEvent.Invoke();
}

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
