#pragma once

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/ui/Rect.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Layout of a 2D widget inside its parent's rectangle. Anchors are fractions of the parent
// rectangle (0,0 bottom-left, 1,1 top-right); the pivot is a fraction of the widget's own
// rectangle. With both anchors at one point the widget has size sizeDelta and its pivot sits
// anchoredPosition away from that point; with spread anchors the widget stretches with its
// parent and sizeDelta is added to the anchored span. All lengths in reference pixels.
class RectTransform : public Component {
 public:
  glm::vec2 anchorMin{0.5f, 0.5f};
  glm::vec2 anchorMax{0.5f, 0.5f};
  glm::vec2 pivot{0.5f, 0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f, 100.0f};

  // This widget's rectangle in the coordinates of `parent`, the parent's own rectangle.
  Rect LocalRect(const Rect& parent) const;

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::ui
