#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Handle.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

// The points of a walking route: `root` first, then its descendants that are active in the
// hierarchy below it, depth first in child order. Empty when there is no root. Element 0 (the
// root) is never walked to.
std::vector<engine::Handle<engine::SceneObject>> CollectRoute(const engine::SceneObject* root);

// Moves `walker` straight towards `target` by at most `maxDistance` metres without passing it,
// then turns it to face `target`.
void WalkTowards(engine::Transform& walker, const glm::vec3& target, float maxDistance);
// The same, for a caller that has just read the walker's world position (`from`).
void WalkTowards(engine::Transform& walker, const glm::vec3& from, const glm::vec3& target, float maxDistance);

}  // namespace game
