/*
 * Runs a tap-to-fill prompt on an action button. AssignEvents sets the button up, each click
 * reaches Events, and the OnTap wired into OnButtonClick moves the bar and the sprite's alpha.
 * When the bar is full, OnTap calls OnEvent, which fires the final list and gives the button back,
 * and then empties and hides the bar. The progress itself is kept in the slider, not in this
 * component.
 */
#include "game/story/TapButtonEvent.h"

#include <algorithm>

#include "game/story/ActionButton.h"
#include "game/story/ConditionalTriggerEvents.h"
#include "game/story/MissingReference.h"
#include "game/story/_UIPresser.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"

namespace game {

void TapButtonEvent::AssignEvents() {
  ActionButton action(*this, Button.Get());
  // Without a button the setup stops here, before the bar or alpha is touched.
  if (!action.Present()) return;
  if (_UIPresser* presser = action.Presser()) {
    presser->isFiller = false;
    presser->SetEnabled(false);
  }
  if (engine::ui::Slider* bar = Slider.Get()) {
    if (!bar->sceneObject().activeInHierarchy()) bar->sceneObject().SetActive(true);
  } else {
    MissingReference::Report(*this, "Slider", "no bar shown");
  }
  action.Show(true);
  if (engine::ui::Image* image = action.Image()) image->SetFillAmount(1);
  // Without this, a second AssignEvents would add Events twice and count each click double.
  action.button().onClick.RemoveAllListeners();
  action.button().onClick.AddListener(*this, &TapButtonEvent::Events);
  alpha = Remove ? 1.0f : 0.0f;
}

void TapButtonEvent::Events() {
  OnButtonClick.Invoke();
  // Read after the list has run, so a handler that sets or resets ConditionalEvents already
  // affects this tap.
  if (ConditionalTriggerEvents* conditional = ConditionalEvents.Get()) conditional->OnEvent();
}

void TapButtonEvent::AddConditionalEvent(ConditionalTriggerEvents* events) { ConditionalEvents = events; }

void TapButtonEvent::OnTap(float MaxInput) {
  const float r = engine().random().Range(0.0f, MaxInput);
  // With MaxInput 5 a draw of 3.2 becomes a step of 1 and fills the bar in one tap; a draw of 0.2
  // stays 0.2. A zero or negative draw adds nothing.
  const float step = r > 0 ? std::min(r, 1.0f) : 0.0f;  // a NaN counts as 0
  engine::ui::Slider* bar = Slider.Get();
  if (!bar) {
    MissingReference::Report(*this, "Slider", "the tap adds nothing");
    return;
  }
  bar->SetValue(bar->value() + step);
  if (ShowSprite && (Add || Remove)) {
    // The same step drives bar and sprite: with Remove alone, alpha 1 and a step of 0.2 give 0.8.
    alpha += Add ? step : -step;
    if (engine::render::SpriteRenderer* sprite = Sprite.Get()) sprite->color = {1, 1, 1, alpha};
    else
      MissingReference::Report(*this, "Sprite", "no sprite fades");
  }
  if (bar->value() >= 1) {
    // Runs before the bar is reset, so handlers of OnFullEvent still find it full and visible.
    OnEvent();
    // OnFullEvent may have removed the bar.
    if (engine::ui::Slider* still = Slider.Get()) {
      still->SetValue(0);
      still->sceneObject().SetActive(false);
    }
  }
}

void TapButtonEvent::OnEvent() {
  OnFullEvent.Invoke();
  // Built after the list has run, so it works on the button as the handlers left it.
  ActionButton action(*this, Button.Get());
  if (!action.Present()) return;
  if (_UIPresser* presser = action.Presser()) presser->SetEnabled(true);
  action.ClearAndHide();
}

void TapButtonEvent::Register(engine::ComponentRegistry& registry) {
  registry.Add<TapButtonEvent>("TapButtonEvent")
      .Field("Button", &TapButtonEvent::Button)
      .Field("OnButtonClick", &TapButtonEvent::OnButtonClick)
      .Field("OnFullEvent", &TapButtonEvent::OnFullEvent)
      .Field("Slider", &TapButtonEvent::Slider)
      .Field("ShowSprite", &TapButtonEvent::ShowSprite)
      .Field("Remove", &TapButtonEvent::Remove)
      .Field("Add", &TapButtonEvent::Add)
      .Field("Sprite", &TapButtonEvent::Sprite)
      .Field("alpha", &TapButtonEvent::alpha)
      .Field("ConditionalEvents", &TapButtonEvent::ConditionalEvents)
      .Operation("AssignEvents", &TapButtonEvent::AssignEvents)
      .Operation("Events", &TapButtonEvent::Events)
      .Operation("AddConditionalEvent", &TapButtonEvent::AddConditionalEvent)
      .Operation("RemoveConditionalEvent", &TapButtonEvent::RemoveConditionalEvent)
      .Operation("OnTap", &TapButtonEvent::OnTap)
      .Operation("OnEvent", &TapButtonEvent::OnEvent);
}

}  // namespace game
