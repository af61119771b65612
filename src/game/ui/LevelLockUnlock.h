#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// A view of up to eight levels, each with a lock overlay as its first child that shows while the
// level is locked. On a keyboard, K erases every stored preference (a developer's reset).
class LevelLockUnlock : public engine::Component {
 public:
  static constexpr int kSlots = 8;

  engine::Handle<engine::SceneObject> levelContainer;  // its children are the level objects
  std::vector<engine::Handle<engine::SceneObject>> levels =
      std::vector<engine::Handle<engine::SceneObject>>(kSlots);  // the first kSlots children; the rest are ignored

  // Shows level `index`'s lock overlay exactly when the level is locked.
  void LockUnlockLevel(int index);

  LevelLockUnlock() { ReceiveCallbacks(engine::kUpdate); }
  void OnEnable() override;
  void Start() override;
  void Update() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
