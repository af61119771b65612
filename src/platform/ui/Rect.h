#pragma once

#include <glm/glm.hpp>

namespace engine::ui {

// An axis-aligned rectangle in canvas reference pixels: origin at the bottom-left of the canvas,
// x to the right, y up. `min` is the bottom-left corner, `max` the top-right one.
struct Rect {
  glm::vec2 min{0.0f};
  glm::vec2 max{0.0f};

  glm::vec2 size() const { return max - min; }
  glm::vec2 center() const { return (min + max) * 0.5f; }
  // Edges count as inside.
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  bool operator==(const Rect&) const = default;
};

}  // namespace engine::ui
