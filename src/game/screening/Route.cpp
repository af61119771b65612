#include "game/screening/Route.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace game {

namespace {
void CollectActiveDescendants(const engine::SceneObject& object,
                              std::vector<engine::Handle<engine::SceneObject>>& out) {
  for (const auto& child : object.children()) {
    if (!child->activeSelf() || child->destroyPending()) continue;
    out.emplace_back(child.get());
    CollectActiveDescendants(*child, out);
  }
}
}  // namespace

std::vector<engine::Handle<engine::SceneObject>> CollectRoute(const engine::SceneObject* root) {
  std::vector<engine::Handle<engine::SceneObject>> points;
  if (!root) return points;
  points.emplace_back(const_cast<engine::SceneObject*>(root));
  CollectActiveDescendants(*root, points);
  return points;
}

void WalkTowards(engine::Transform& walker, const glm::vec3& target, float maxDistance) {
  WalkTowards(walker, walker.position(), target, maxDistance);
}

void WalkTowards(engine::Transform& walker, const glm::vec3& from, const glm::vec3& target, float maxDistance) {
  glm::vec3 offset = target - from;
  float distance = glm::length(offset);
  glm::vec3 to = from;
  if (distance <= maxDistance || distance <= 0.0f) {
    to = target;
    walker.SetPosition(to);
  } else if (maxDistance > 0.0f) {
    to = from + offset * (maxDistance / distance);
    walker.SetPosition(to);
  }
  // At the top of the scene the world position is the one just set; under a parent it reads back
  // through the parent's inverse, rounded, and is read again so that the turn is the one it was.
  walker.LookAlong(target - (walker.sceneObject().parent() ? walker.position() : to));
}

}  // namespace game
