/*
 * Finds a walking route by A* over a grid of square cells, probing the physics world only where
 * the search goes. Plan first sets the height that rays start from, FloorAt then finds and caches
 * each cell's floor, and CanStep joins two floors when rise and clearance allow. The route runs
 * through cell centres to the goal or, failing that, to the visited cell nearest it, and
 * reachesGoal_ tells which.
 */
#include "app/runner/autoplay/WalkPlanner.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace runner {

namespace {

constexpr float kStepUp = 0.19f;      // metres a walker climbs without a jump (its capsule clears this)
constexpr float kDropDown = 1.0f;     // metres it steps down without harm
constexpr float kFloorNormal = 0.7f;  // floors steeper than this (normal's y) are walls
constexpr float kShoulder = 0.3f;     // half the walker's width
constexpr float kReach = 0.8f;        // metres from the goal that count as there
constexpr float kMargin = 25.0f;      // metres the search may stray outside the box of start and goal
// Pops are counted, stale ones included, so a huge search ends with the best cell so far.
constexpr int kMaxExpansions = 60000;

bool Belongs(const engine::SceneObject* object, const engine::SceneObject* walker) {
  for (; object; object = object->parent())
    if (object == walker) return true;
  return false;
}

}  // namespace

WalkPlanner::WalkPlanner(engine::PhysicsWorld& physics, const engine::SceneObject* walker)
    : physics_(physics), walker_(walker) {}

glm::vec3 WalkPlanner::Centre(int x, int z) const {
  return {(static_cast<float>(x) + 0.5f) * kCell, 0.0f, (static_cast<float>(z) + 0.5f) * kCell};
}

// A cell with no hit keeps its default Floor, and that too is cached. CanStep holds two returned
// references at once, so inserting must not move stored floors.
const WalkPlanner::Floor& WalkPlanner::FloorAt(int x, int z) {
  auto [it, added] = floors_.try_emplace(KeyOf(x, z));
  if (!added) return it->second;
  glm::vec3 origin = Centre(x, z);
  origin.y = probeTop_;
  for (int tries = 0; tries < 4; ++tries) {
    engine::RaycastHit hit;
    if (!physics_.Raycast(origin, {0, -1, 0}, 40.0f, engine::LayerMask::DefaultQuery(), hit)) break;
    if (Belongs(hit.object, walker_) || (hit.object && hit.object->tag() == "Player")) {
      origin.y = hit.point.y - 0.01f;  // under the walker (or a passenger) lies the floor
      continue;
    }
    // A normal's y of 0.7 is a slope of about 45 degrees; steeper ground is stored as not
    // walkable.
    it->second = {hit.normal.y >= kFloorNormal, hit.point.y};
    break;
  }
  return it->second;
}

bool WalkPlanner::Clear(const glm::vec3& from, const glm::vec3& to) {
  glm::vec3 along = to - from;
  float length = glm::length(along);
  if (length < 1e-4f) return true;
  engine::RaycastHit hit;
  // The ray runs half a body width past the end, so a wall just behind the target point blocks
  // too.
  if (!physics_.Raycast(from, along / length, length + kShoulder, engine::LayerMask::DefaultQuery(), hit)) return true;
  return Belongs(hit.object, walker_) || (hit.object && hit.object->tag() == "Player");
}

bool WalkPlanner::CanStep(int fromX, int fromZ, int toX, int toZ) {
  const Floor& to = FloorAt(toX, toZ);
  const Floor& from = FloorAt(fromX, fromZ);
  if (!to.walkable || !from.walkable) return false;
  float rise = to.height - from.height;
  // A drop of 0.5 m passes while the climb back fails, so a route may hold in one direction only.
  if (rise > kStepUp || rise < -kDropDown) return false;
  glm::vec3 a = Centre(fromX, fromZ), b = Centre(toX, toZ);
  glm::vec3 flat = b - a;
  glm::vec3 side = glm::normalize(glm::vec3(-flat.z, 0.0f, flat.x)) * kShoulder;
  auto at = [](glm::vec3 p, float y) { return glm::vec3(p.x, y, p.z); };
  const float top = std::max(from.height, to.height);
  // The low ray starts at 0.35 m, above the 0.19 m step limit, so climbable steps do not block it;
  // the others test 1.2 m up and both shoulders.
  return Clear(at(a, from.height + 0.35f), at(b, to.height + 0.35f)) && Clear(at(a, top + 1.2f), at(b, top + 1.2f)) &&
         Clear(at(a + side, from.height + 0.6f), at(b + side, to.height + 0.6f)) &&
         Clear(at(a - side, from.height + 0.6f), at(b - side, to.height + 0.6f));
}

std::vector<glm::vec3> WalkPlanner::Plan(const glm::vec3& from, const glm::vec3& goal) {
  reachesGoal_ = false;
  float top = std::max(from.y, goal.y) + 3.0f;
  if (std::abs(top - probeTop_) > 0.5f && !floors_.empty()) floors_.clear();  // floors seen from another height
  probeTop_ = top;

  auto cellOf = [](float v) { return static_cast<int>(std::floor(v / kCell)); };
  const int sx = cellOf(from.x), sz = cellOf(from.z);
  const int gx = cellOf(goal.x), gz = cellOf(goal.z);
  // Empty here leaves reachesGoal_ false; an empty path with it true means the start is already
  // close enough.
  if (!FloorAt(sx, sz).walkable) return {};
  const int margin = static_cast<int>(kMargin / kCell);
  const int minX = std::min(sx, gx) - margin, maxX = std::max(sx, gx) + margin;
  const int minZ = std::min(sz, gz) - margin, maxZ = std::max(sz, gz) + margin;

  auto heuristic = [&](int x, int z) { return std::hypot(static_cast<float>(x - gx), static_cast<float>(z - gz)); };
  struct Node {
    float f;
    float g;
    int x, z;
    // Reversed, since priority_queue pops its largest element and the search wants the lowest f.
    bool operator<(const Node& other) const { return f > other.f; }
  };
  std::priority_queue<Node> open;
  std::unordered_map<Key, float> cost;
  std::unordered_map<Key, Key> cameFrom;
  open.push({heuristic(sx, sz), 0, sx, sz});
  cost[KeyOf(sx, sz)] = 0;
  Key best = KeyOf(sx, sz);
  float bestH = heuristic(sx, sz);
  int bestX = sx, bestZ = sz;
  int expansions = 0;
  while (!open.empty() && expansions++ < kMaxExpansions) {
    Node node = open.top();
    open.pop();
    const Key key = KeyOf(node.x, node.z);
    // A cheaper way to this cell was found after this entry was queued: one pushed at 5 is skipped
    // once the cost is 4.4.
    if (node.g > cost[key] + 1e-4f) continue;
    const float h = heuristic(node.x, node.z);
    if (h < bestH) {
      bestH = h, best = key, bestX = node.x, bestZ = node.z;
    }
    if (h * kCell <= kReach) break;
    for (int dx = -1; dx <= 1; ++dx) {
      for (int dz = -1; dz <= 1; ++dz) {
        if (dx == 0 && dz == 0) continue;
        const int nx = node.x + dx, nz = node.z + dz;
        if (nx < minX || nx > maxX || nz < minZ || nz > maxZ) continue;
        const float g = node.g + ((dx != 0 && dz != 0) ? 1.4142f : 1.0f);
        const Key next = KeyOf(nx, nz);
        auto known = cost.find(next);
        if (known != cost.end() && known->second <= g) continue;
        if (!CanStep(node.x, node.z, nx, nz)) continue;
        cost[next] = g;
        cameFrom[next] = key;
        open.push({g + heuristic(nx, nz), g, nx, nz});
      }
    }
  }
  reachesGoal_ = bestH * kCell <= kReach;

  std::vector<glm::vec3> path;
  Key at = best;
  int x = bestX, z = bestZ;
  const Key start = KeyOf(sx, sz);
  // The start's cost of 0 is never beaten, so it gets no cameFrom entry; every other visited cell
  // has one.
  while (at != start) {
    glm::vec3 point = Centre(x, z);
    point.y = FloorAt(x, z).height;
    path.push_back(point);
    at = cameFrom.at(at);
    x = static_cast<int>(at >> 32);
    // The signed cast brings negative cells back: a low half of 0xFFFFFFFF is z = -1.
    z = static_cast<int>(static_cast<std::int32_t>(at & 0xFFFFFFFF));
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace runner
