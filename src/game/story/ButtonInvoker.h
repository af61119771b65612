#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

// Runs a button's click list from an event list, as if it had been clicked, even while hidden.
class ButtonInvoker : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> Button;

  void OnClickInvokeButtton();

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
