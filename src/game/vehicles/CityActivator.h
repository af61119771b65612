#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// Switches the city on before its first frame.
class CityActivator : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> city;

  void Start() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
