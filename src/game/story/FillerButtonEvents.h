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
template <class Relay>
class HoldOrPressRelay;

// Hands the HUD's action button to a scene step in hold-to-fill mode, always. AssignEvents shows
// the button (not the holder) and makes Events the only run-time listener of the presser's
// completion list; the presser hides the button when the hold completes.
class FillerButtonEvents : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> Button;  // its object carries a _UIPresser; its parent is the holder
  engine::EventList OnButtonClick;            // invoked when the hold completes
  engine::Handle<ConditionalTriggerEvents> ConditionalEvents;  // its list runs after OnButtonClick

  void AssignEvents();
  void Events();
  void AddConditionalEvent(ConditionalTriggerEvents* events);
  void RemoveConditionalEvent() { ConditionalEvents.Reset(); }

  static void Register(engine::ComponentRegistry& registry);

 private:
  template <class Relay>
  friend class HoldOrPressRelay;
  bool isFiller = true;  // never changes
};

}  // namespace game
