/*
 * Sets up the shared action button for a scene step and runs that step's lists when the action is
 * done. AssignEvents picks one of two paths by isFiller: the presser's completion list or the
 * button's click list, and the list not chosen is left as it was. Events is the end of both paths,
 * but only single-press mode tidies the button up afterwards.
 */
#include "game/story/ButtonEventsAssign.h"

#include "game/story/ActionButton.h"
#include "game/story/ConditionalTriggerEvents.h"
#include "game/story/_UIPresser.h"
#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

void ButtonEventsAssign::AssignEvents() {
  ActionButton action(*this, Button.Get());
  if (!action.Present()) return;
  _UIPresser* presser = action.Presser();
  // The mode is set before Show, so the presser already has it when its object becomes active.
  if (presser) presser->isFiller = isFiller;
  action.Show(true);
  engine::ui::Image* image = action.Image();
  // The action button outlives scene steps: a listener must not call a relay that is gone.
  auto handler = [self = engine::Handle<ButtonEventsAssign>(this)] {
    if (ButtonEventsAssign* relay = self.Get()) relay->Events();
  };
  if (isFiller) {
    if (image) image->SetFillAmount(0);
    if (presser) {
      // Clearing first drops the previous step's handler and keeps a repeated AssignEvents from
      // running Events twice for one hold. Without a presser the button is shown but no handler is
      // attached in this mode.
      presser->OnCompleteEvent.RemoveAllListeners();
      presser->OnCompleteEvent.AddListener(handler);
    }
  } else {
    if (image) image->SetFillAmount(1);
    action.button().onClick.RemoveAllListeners();
    action.button().onClick.AddListener(handler);
  }
}

void ButtonEventsAssign::Events() {
  OnButtonClick.Invoke();
  // The handle is read after OnButtonClick has run, so a conditional list added or removed by one
  // of its listeners counts for this same action.
  if (ConditionalTriggerEvents* conditional = ConditionalEvents.Get()) conditional->OnConditionEvent.Invoke();
  if (isFiller) return;  // the presser has hidden the button; the holder stays
  // Looked up again because the listeners above, or the time since AssignEvents, may have left
  // Button empty.
  ActionButton action(*this, Button.Get());
  if (action.Present()) action.ClearAndHide();
}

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
