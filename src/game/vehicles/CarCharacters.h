#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// The driver meshes in a vehicle. ChangePlayer shows the first one and hides the rest; it logs the
// stored "CurrentPlayer" number, which picks nothing.
class CarCharacters : public engine::Component {
 public:
  std::vector<engine::Handle<engine::SceneObject>> PlayerMeshes;

  void ChangePlayer();

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
