#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
namespace render {
class SpriteRenderer;
}
namespace ui {
class Button;
class Slider;
}  // namespace ui
}  // namespace engine

namespace game {

class ConditionalTriggerEvents;

// Tap-to-fill on the HUD's action button: AssignEvents shows the bar, the button and the holder,
// disables the presser and makes Events the only run-time click listener. Designers wire OnTap
// into OnButtonClick; each tap adds a random step to the bar, and a full bar fires OnFullEvent
// once, then hides the button, the holder and the bar.
class TapButtonEvent : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> Button;  // its object carries a _UIPresser and an Image; its parent is the holder
  engine::EventList OnButtonClick;            // invoked on every tap
  engine::EventList OnFullEvent;              // invoked when the bar is full
  engine::Handle<engine::ui::Slider> Slider;  // the bar, full at value 1
  bool ShowSprite = false;                    // the sprite's alpha follows the progress
  bool Remove = false;                        // the sprite fades out with progress
  bool Add = false;                           // the sprite fades in with progress; wins over Remove
  engine::Handle<engine::render::SpriteRenderer> Sprite;
  float alpha = 0;                                             // runtime: the sprite's alpha, not clamped
  engine::Handle<ConditionalTriggerEvents> ConditionalEvents;  // its OnEvent runs after OnButtonClick

  void AssignEvents();
  void Events();
  void AddConditionalEvent(ConditionalTriggerEvents* events);
  void RemoveConditionalEvent() { ConditionalEvents.Reset(); }
  // Adds a uniform random step in [0, MaxInput], clamped to 0..1, to the bar.
  void OnTap(float MaxInput);
  // OnFullEvent, then the click listeners are cleared, the presser enabled again and the button
  // and holder hidden.
  void OnEvent();

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
