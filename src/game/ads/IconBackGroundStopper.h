#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// Switches off the highlight outline of the promotion page's app item: every frame, while
// allowed, the outline on the first child of the first child of "GP AppItem(Clone)".
class IconBackGroundStopper : public engine::Component {
 public:
  bool isAllowedToStop = false;

  IconBackGroundStopper();
  void Update() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Handle<engine::SceneObject> item_;  // the item found last, while it stays active
};

}  // namespace game
