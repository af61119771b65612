#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class PhysicsWorld;
class SceneObject;
}  // namespace engine

namespace runner {

// Finds a walking path over the physics world, as a player who looks ahead would: a grid of
// half-metre cells, each cell's floor found by a ray from above, and a step from one cell to the
// next allowed when it climbs no more than a stair step and rays at knee and chest height (and
// a shoulder to each side) meet nothing solid. A* over the cells from the walker to the cell
// nearest the goal that it can reach. Cells are probed lazily and kept for the planner's life;
// make a new planner when the world has changed (a new level).
class WalkPlanner {
 public:
  // `walker` is left out of every probe (its own capsule).
  WalkPlanner(engine::PhysicsWorld& physics, const engine::SceneObject* walker);

  // Points to walk through (world, on the floor), the first a cell beside `from`, the last the
  // reachable cell nearest `goal`. Empty when `from` itself stands on no floor.
  std::vector<glm::vec3> Plan(const glm::vec3& from, const glm::vec3& goal);
  // Whether the last plan ends within reach of its goal (otherwise it ends as near as it can).
  bool reachesGoal() const { return reachesGoal_; }

  static constexpr float kCell = 0.5f;  // metres

 private:
  struct Floor {
    bool walkable = false;
    float height = 0;
  };
  using Key = std::int64_t;
  static Key KeyOf(int x, int z) { return (static_cast<Key>(x) << 32) ^ static_cast<std::uint32_t>(z); }
  const Floor& FloorAt(int x, int z);
  bool CanStep(int fromX, int fromZ, int toX, int toZ);
  bool Clear(const glm::vec3& from, const glm::vec3& to);
  glm::vec3 Centre(int x, int z) const;

  engine::PhysicsWorld& physics_;
  const engine::SceneObject* walker_;
  float probeTop_ = 0;  // height the floor rays start from
  std::unordered_map<Key, Floor> floors_;
  bool reachesGoal_ = false;
};

}  // namespace runner
