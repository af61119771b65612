#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"

namespace engine::render {

// A directional light of this frame.
struct LightDraw {
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit, the way the light travels
  Color color;
  float intensity = 1;
};

}  // namespace engine::render
