#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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

// What a walker at the top of the scene faced after its last step: the point it walked to, where
// the step left it, and the rotation it took. Walking straight at a point keeps the direction, so
// the next step from there to the same point keeps the rotation instead of working it out again;
// a new point, a walker moved by anything else, or one under a parent turns afresh.
struct Facing {
  glm::vec3 target{0.0f};
  glm::vec3 standing{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool valid = false;
};
// WalkTowards for a walker that keeps its Facing from step to step, whose caller has also just
// measured how far it is to go (`distance`, glm::distance(from, target)).
void WalkTowards(engine::Transform& walker, const glm::vec3& from, const glm::vec3& target, float distance,
                 float maxDistance, Facing& facing);

}  // namespace game
