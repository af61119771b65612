#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Color.h"

namespace engine::render {

class SpriteRenderer;

// One SpriteRenderer to draw this frame. Views and pointers are valid during the DrawSprite call only.
struct SpriteDraw {
  glm::mat4 model{1.0f};  // unit quad (x-y plane, -0.5..0.5) to world
  Color color;
  std::string_view sprite;
  int layer = 0;
  float distance = 0;  // metres from the camera
  const SpriteRenderer* source = nullptr;
};

}  // namespace engine::render
