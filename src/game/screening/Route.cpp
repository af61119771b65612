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
  glm::vec3 from = walker.position();
  glm::vec3 offset = target - from;
  float distance = glm::length(offset);
  if (distance <= maxDistance || distance <= 0.0f) walker.SetPosition(target);
  else if (maxDistance > 0.0f)
    walker.SetPosition(from + offset * (maxDistance / distance));
  walker.LookAt(target);
}

}  // namespace game
