#pragma once

#include <glm/glm.hpp>

namespace engine::input {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen during a frame. Positions in screen pixels, origin bottom-left, y up.
struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // movement since the previous frame
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine::input
