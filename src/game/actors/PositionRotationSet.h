#pragma once

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

namespace game {

// Snaps its object onto a marker (a rigid body's velocity is zeroed first) and detaches it from
// its parent.
class PositionRotationSet : public engine::Component {
 public:
  void SetPositionAndRotation(engine::Transform* t);
  // Moves the object to the top of its scene, keeping its world pose.
  void UnParent();

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
