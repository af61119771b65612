#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// Deactivates the first active object tagged "cig" and remembers it.
class OffPublicObj : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> obj;  // runtime: the object SetOff last deactivated

  // With no active object tagged "cig": a warning, and obj keeps its value.
  void SetOff();

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
