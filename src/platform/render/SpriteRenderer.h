#pragma once

#include <string>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::render {

// A textured quad in the world, 1 m by 1 m in the object's x-y plane, facing -z, scaled by the
// object's transform and tinted by `color`. Drawn while the component is enabled.
class SpriteRenderer : public Component {
 public:
  Color color = Color::White();
  std::string sprite;  // texture name; empty draws a plain quad

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::render
