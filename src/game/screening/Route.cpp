#include "game/screening/Route.h"

#include <cmath>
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

// glm::length(v) < 1e-6f, with the square root taken only for a square near the line: the same
// answer, without the root's wait on every step of a walker that is still on its way.
bool ShorterThanAMicrometre(const glm::vec3& v) {
  const float squared = glm::dot(v, v);
  if (squared < 0.5e-12f) return true;
  if (squared >= 2e-12f) return false;
  return std::sqrt(squared) < 1e-6f;
}

void Walk(engine::Transform& walker, const glm::vec3& from, const glm::vec3& target, float distance, float maxDistance,
          Facing* facing) {
  const glm::vec3 offset = target - from;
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
  if (ShorterThanAMicrometre(direction)) return;  // there: it keeps the way it faces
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
  Walk(walker, from, target, glm::distance(from, target), maxDistance, nullptr);
}

void WalkTowards(engine::Transform& walker, const glm::vec3& from, const glm::vec3& target, float distance,
                 float maxDistance, Facing& facing) {
  Walk(walker, from, target, distance, maxDistance, &facing);
}

}  // namespace game
