#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// Shows the no-network alert exactly while the device has no network connection.
class internetChecker : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> AlertCanvas;

  internetChecker() { ReceiveCallbacks(engine::kUpdate); }
  void Quit();
  void Update() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
