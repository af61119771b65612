#pragma once

#include <array>

#include "platform/core/FieldTraits.h"
#include "platform/physics/Collider.h"

namespace engine {

class ComponentRegistry;

// The axis of a capsule in its object's frame. Content writes "X", "Y", "Z" or 0, 1, 2.
enum class CapsuleDirection { X, Y, Z };

template <>
struct EnumNames<CapsuleDirection> {
  static constexpr std::array names{"X", "Y", "Z"};
};

// A capsule around `center`: a cylinder with a half sphere on each end, along `direction`.
// A height of at most twice the radius makes it a sphere.
class CapsuleCollider : public Collider {
 public:
  PhysicsSetting<float> radius = 0.5f;  // metres before scale; must be positive
  PhysicsSetting<float> height = 2.0f;  // end to end with both caps, metres before scale; must not be negative
  PhysicsSetting<CapsuleDirection> direction = CapsuleDirection::Y;

  ColliderShape Shape(const glm::vec3& scale) const override;
  std::string Problem() const override;

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine
