#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// A view of up to eight levels, each with a lock overlay as its first child that shows while the
// level is locked. Its first child is level `firstLevel`, so a longer campaign shows in several
// views of eight. On a keyboard, K erases every stored preference (a developer's reset); the view
// of the first levels owns it, so a screen with several views erases once.
class LevelLockUnlock : public engine::Component {
 public:
  static constexpr int kSlots = 8;

  engine::Handle<engine::SceneObject> levelContainer;  // its children are the level objects
  int firstLevel = 0;                                  // the level of the container's first child
  std::vector<engine::Handle<engine::SceneObject>> levels =
      std::vector<engine::Handle<engine::SceneObject>>(kSlots);  // the first kSlots children; the rest are ignored

  // Shows level `index`'s lock overlay exactly when the level is locked (a level outside this
  // view does nothing).
  void LockUnlockLevel(int index);

  LevelLockUnlock() { ReceiveCallbacks(engine::kUpdate); }
  void OnEnable() override;
  void Start() override;
  void Update() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
