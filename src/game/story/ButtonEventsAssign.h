#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class ConditionalTriggerEvents;

// Hands the HUD's action button to a scene step, in hold-to-fill mode (isFiller) or single-press
// mode. AssignEvents shows the button and its holder and makes Events the only run-time listener
// of the presser's completion list (hold) or of the button's click list (press).
class ButtonEventsAssign : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> Button;  // its object carries a _UIPresser and an Image; its parent is the holder
  engine::EventList OnButtonClick;            // invoked when the action is completed
  bool isFiller = false;
  engine::Handle<ConditionalTriggerEvents> ConditionalEvents;  // its list runs after OnButtonClick

  void AssignEvents();
  // The handler: OnButtonClick, the conditional list; in single-press mode the click listeners
  // are cleared and the button and holder hidden.
  void Events();
  void AddConditionalEvent(ConditionalTriggerEvents* events);
  void RemoveConditionalEvent() { ConditionalEvents.Reset(); }

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
