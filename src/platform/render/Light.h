#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::render {

// A directional light (the sun): it shines along its object's forward.
class Light : public Component {
 public:
  Color color = Color::White();
  float intensity = 1.0f;

  // Unit vector the light travels along, world space.
  glm::vec3 direction() const;

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::render
