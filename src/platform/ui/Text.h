#pragma once

#include <array>
#include <string>

#include "platform/FieldTraits.h"
#include "platform/ui/Graphic.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Where the lines of a label sit inside its rectangle.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight
};

// A text label of the HUD: its text, colour (from Graphic) and size. The desktop renderer draws
// it; headless it holds the state tests read.
class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 24;  // reference-resolution pixels
  // Centred by default: most labels of the HUD sit on buttons and panels. Lines wider than the
  // rectangle wrap at spaces.
  TextAnchor alignment = TextAnchor::MiddleCenter;

  void SetText(std::string value) { text = std::move(value); }
  // Registers Graphic as well when it is not registered yet.
  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::TextAnchor> {
  static constexpr std::array names{"UpperLeft",  "UpperCenter",  "UpperRight",
                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
};
}  // namespace engine
