#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// The root of a HUD drawn over the screen. Its rectangle is (0,0)..referenceResolution in
// reference pixels and spans the whole screen; widgets below it lay out inside that rectangle.
// A Canvas below another Canvas lays out like any other widget and sorts with its root canvas.
class Canvas : public Component {
 public:
  glm::vec2 referenceResolution{1920.0f, 1080.0f};
  int sortingOrder = 0;  // higher draws on top of lower; equal orders keep hierarchy order

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::ui
