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

// Takes over the pass verdict button for one scene step: the button is shown with this relay's
// handler as its only run-time click listener (designer-wired entries still run first). The first
// click ends the takeover: the handler takes itself off the button before it runs the step, so a
// later press is an ordinary verdict and the step never runs twice. Any collider leaving this
// object's trigger volume hides the button again.
class OverrideButtonEvents : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> passButton;
  engine::EventList passButtonEvents;  // invoked when the taken-over button is clicked

  void PassEventToButton();
  void TaskOnClick();
  // Deactivates passButton's object.
  void HideButton();
  // Whether the button is taken over now (from PassEventToButton until its first click).
  bool isOverriding() const { return listenerId_ >= 0; }

  void OnTriggerExit(engine::Collider& other) override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  int listenerId_ = -1;  // the handler on passButton's click list while the takeover lasts
};

}  // namespace game
