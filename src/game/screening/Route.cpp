#include "game/screening/Route.h"

#include <cstring>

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

// Bit for bit: a position or point that merely compares equal (-0 and +0) is not the same.
bool Same(const glm::vec3& a, const glm::vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void Walk(engine::Transform& walker, const glm::vec3& from, const glm::vec3& target, float maxDistance,
          Facing* facing) {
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
  if (walker.sceneObject().parent()) {
    // Under a parent the world position reads back through the parent's inverse, rounded, and is
    // read again so that the turn is the one it was.
    if (facing) facing->valid = false;
    walker.LookAlong(target - walker.position());
    return;
  }
  // At the top of the scene the world position is the one just set.
  const glm::vec3 direction = target - to;
  if (!facing) {
    walker.LookAlong(direction);
    return;
  }
  const bool heading = facing->valid && Same(target, facing->target) && Same(from, facing->standing);
  facing->standing = to;
  if (glm::length(direction) < 1e-6f) return;  // there: it keeps the way it faces
  if (heading) {
    walker.localRotation = facing->rotation;
    return;
  }
  walker.LookAlong(direction);
  facing->target = target;
  facing->rotation = walker.localRotation;
  facing->valid = true;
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
  Walk(walker, from, target, maxDistance, nullptr);
}

void WalkTowards(engine::Transform& walker, const glm::vec3& from, const glm::vec3& target, float maxDistance,
                 Facing& facing) {
  Walk(walker, from, target, maxDistance, &facing);
}

}  // namespace game
