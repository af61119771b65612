#pragma once

#include "game/story/ActionButton.h"
#include "game/story/ConditionalTriggerEvents.h"
#include "game/story/_UIPresser.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

// What ButtonEventsAssign and FillerButtonEvents share; they differ by one flag, `fillerRelay`.
// A filler relay (FillerButtonEvents) always works in hold-to-fill mode, shows the button without
// its holder and leaves the image's fill as it is. `Relay` has the fields Button, OnButtonClick,
// ConditionalEvents and isFiller, and the handler Events.
template <class Relay>
class HoldOrPressRelay {
 public:
  // Shows the action button and makes the relay's Events the only run-time listener of the
  // presser's completion list (hold) or of the button's click list (press).
  static void Assign(Relay& relay, bool fillerRelay) {
    ActionButton action(relay, relay.Button.Get());
    if (!action.Present()) return;
    const bool hold = fillerRelay || relay.isFiller;
    _UIPresser* presser = action.Presser();
    if (presser) presser->isFiller = hold;
    action.Show(!fillerRelay);
    engine::ui::Image* image = fillerRelay ? nullptr : action.Image();
    if (hold) {
      if (image) image->SetFillAmount(0);
      if (!presser) return;
      presser->OnCompleteEvent.RemoveAllListeners();
      presser->OnCompleteEvent.AddListener(relay, &Relay::Events);
    } else {
      if (image) image->SetFillAmount(1);
      action.button().onClick.RemoveAllListeners();
      action.button().onClick.AddListener(relay, &Relay::Events);
    }
  }

  // OnButtonClick, then the conditional relay's list; after a single press the click listeners
  // are cleared and the button and holder hidden (after a hold the presser has hidden the button
  // and the holder stays).
  static void Run(Relay& relay, bool hold) {
    relay.OnButtonClick.Invoke();
    if (ConditionalTriggerEvents* conditional = relay.ConditionalEvents.Get()) conditional->OnConditionEvent.Invoke();
    if (hold) return;
    ActionButton action(relay, relay.Button.Get());
    if (action.Present()) action.ClearAndHide();
  }
};

}  // namespace game
