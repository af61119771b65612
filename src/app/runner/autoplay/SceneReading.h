#pragma once

#include <string_view>

#include "platform/core/SceneObject.h"

namespace runner {

// The first enabled component of class T on `root` or below it, active in the hierarchy.
template <class T>
T* FindInTree(engine::SceneObject& root) {
  if (!root.activeInHierarchy()) return nullptr;
  if (T* found = root.GetComponent<T>(); found && found->enabled()) return found;
  for (const auto& child : root.children())
    if (T* found = FindInTree<T>(*child)) return found;
  return nullptr;
}

// The first object named `name` below `root` (depth first, active or not).
engine::SceneObject* FindChildNamed(engine::SceneObject& root, std::string_view name);

// The marker the HUD shows: the object it measures from (the player, or what the player drives)
// and the first live, shown target. Both null when no shown marker set points anywhere.
struct MarkerView {
  engine::SceneObject* player = nullptr;
  engine::SceneObject* target = nullptr;
};
MarkerView ShownMarker(engine::Engine& engine);

}  // namespace runner
