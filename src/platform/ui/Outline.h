#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// An outline around the Graphic on the same object, drawn while this component is enabled.
class Outline : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  glm::vec2 effectDistance{1.0f, -1.0f};  // reference pixels the outline stands off the graphic
  bool useGraphicAlpha = true;            // the outline fades with its graphic

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::ui
