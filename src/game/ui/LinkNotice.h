#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A short message on screen for something the player asked for that did not happen (a store page
// that would not open). Show writes the label, shows this object, and hides it again after
// `seconds` of unscaled time; a newer message restarts the wait.
class LinkNotice : public engine::Component {
 public:
  engine::Handle<engine::ui::Text> label;
  float seconds = 3;

  void Show(std::string message);

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine HideLater(int shown);
  int shown_ = 0;  // counts messages, so that only the newest one's wait hides the notice
};

}  // namespace game
