#pragma once

#include <array>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::render {

// The unit shapes a MeshRenderer draws, centred on the object: Box 1 m a side; Sphere 1 m across;
// Capsule and Cylinder 1 m across and 2 m tall along y; Plane 10 m by 10 m in x-z, facing +y.
enum class MeshShape { Box, Sphere, Capsule, Cylinder, Plane };

// Draws a unit shape at its object, scaled by `size` and then by the object's transform.
class MeshRenderer : public Component {
 public:
  MeshShape shape = MeshShape::Box;
  Color color = Color::White();
  glm::vec3 size{1.0f};
  std::string texture;           // texture name; empty draws plain colour
  glm::vec2 textureScale{1.0f};  // repeats of the texture across the shape (tiles on a floor)

  // Unit shape to world: the object's transform times the scale by `size`.
  glm::mat4 ModelMatrix() const;

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::render

namespace engine {
template <>
struct EnumNames<render::MeshShape> {
  static constexpr std::array names{"Box", "Sphere", "Capsule", "Cylinder", "Plane"};
};
}  // namespace engine
