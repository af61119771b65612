#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// A text label of the HUD: its text, colour (from Graphic) and size. The desktop renderer draws
// it; headless it holds the state tests read.
class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 24;  // reference-resolution pixels

  void SetText(std::string value) { text = std::move(value); }
  // Registers Graphic as well when it is not registered yet.
  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::ui
