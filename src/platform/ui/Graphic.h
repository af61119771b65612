#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Base of the widgets that draw on a canvas (Image, Text): a colour, and whether the hit test
// may pick it. Registered as the abstract class "Graphic".
class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;  // the hit test (UiEvents::FindWidgetAt) may return this widget

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::ui
