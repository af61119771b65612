/*
 * Searches the scene tree by name and picks the marker to follow.
 */
#include "app/runner/autoplay/SceneReading.h"

#include "platform/core/Engine.h"
#include "platform/ui/NavigationMarkers.h"

namespace runner {

// Each child is tested before its own subtree; the root's own name is not.
engine::SceneObject* FindChildNamed(engine::SceneObject& root, std::string_view name) {
  for (const auto& child : root.children()) {
    if (child->name() == name) return child.get();
    if (engine::SceneObject* found = FindChildNamed(*child, name)) return found;
  }
  return nullptr;
}

MarkerView ShownMarker(engine::Engine& engine) {
  // A set without a live player or shown target is passed over, so a later one can still answer.
  for (engine::ui::NavigationMarkers* markers : engine.FindObjectsOfType<engine::ui::NavigationMarkers>()) {
    if (!markers->enabled()) continue;
    engine::SceneObject* player = markers->player.Get();
    if (!player || !player->activeInHierarchy()) continue;
    for (const auto& target : markers->targets)
      if (engine::SceneObject* shown = target.Get(); shown && shown->activeInHierarchy()) return {player, shown};
  }
  return {};
}

}  // namespace runner
