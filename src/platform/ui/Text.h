#pragma once

#include <string>

#include "platform/Color.h"
#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// A text label of the HUD: its text and colour. The desktop renderer draws it; headless it holds
// the state tests read.
class Text : public Component {
 public:
  std::string text;
  Color color = Color::White();
  float fontSize = 24;  // reference-resolution pixels

  void SetText(std::string value) { text = std::move(value); }
  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::ui
