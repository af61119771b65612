#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "app/runner/autoplay/WalkPlanner.h"
#include "platform/PhysicsFixture.h"

namespace runnertest {
namespace {

// A floor 40 m across, its top at y = 0, with a wall 2 m high along z = 5 from x = -20 to 20.
class WalkPlannerTest : public enginetest::PhysicsTest {
 protected:
  WalkPlannerTest() { Box(Make("Floor", {0, -0.5f, 0}), {40, 1, 40}); }
  // The wall, leaving a gap of `gap` metres at x = 0 (none when 0).
  void Wall(float gap) {
    if (gap <= 0) {
      Box(Make("Wall", {0, 1, 5}), {40, 2, 0.4f});
      return;
    }
    const float half = (40 - gap) / 2;
    Box(Make("WallWest", {-(gap / 2 + half / 2), 1, 5}), {half, 2, 0.4f});
    Box(Make("WallEast", {gap / 2 + half / 2, 1, 5}), {half, 2, 0.4f});
  }
  // Where the path crosses the wall's line, or NaN when it does not.
  static float CrossingX(const std::vector<glm::vec3>& path) {
    for (std::size_t i = 1; i < path.size(); ++i)
      if ((path[i - 1].z - 5) * (path[i].z - 5) <= 0) return (path[i - 1].x + path[i].x) / 2;
    return NAN;
  }
};

TEST_F(WalkPlannerTest, GoesThroughAGapWideEnoughAndStopsAtAWallWithoutOne) {
  struct Case {
    float gap;
    bool reaches;
  } cases[] = {{1.6f, true}, {0.4f, false}, {0.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    for (engine::SceneObject* old : {engine.Find("Wall"), engine.Find("WallWest"), engine.Find("WallEast")})
      if (old) engine.Destroy(old);
    Steps(1);
    Wall(c.gap);
    Steps(1);
    runner::WalkPlanner planner(world, nullptr);
    std::vector<glm::vec3> path = planner.Plan({6, 0, 0}, {6, 0, 10});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(planner.reachesGoal(), c.reaches);
    if (c.reaches) {
      EXPECT_LT(std::abs(CrossingX(path)), 0.8f) << "through the gap at x = 0";
      EXPECT_LT(glm::distance(path.back(), glm::vec3(6, 0, 10)), 1.0f);
    } else {
      EXPECT_TRUE(std::isnan(CrossingX(path))) << "never through the wall";
      EXPECT_NEAR(path.back().z, 4.25f, 0.6f) << "as near the goal as it gets, against the wall";
    }
  }
}

TEST_F(WalkPlannerTest, ClimbsStairStepsButNotALedge) {
  struct Case {
    float rise;
    bool reaches;
  } cases[] = {{0.15f, true}, {0.5f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rise);
    if (engine::SceneObject* old = engine.Find("Platform")) engine.Destroy(old);
    Steps(1);
    // A platform over the whole far side; the goal stands on it.
    Box(Make("Platform", {0, c.rise / 2, 12.5f}), {40, c.rise, 15});
    Steps(1);
    runner::WalkPlanner planner(world, nullptr);
    std::vector<glm::vec3> path = planner.Plan({0, 0, 0}, {0, c.rise, 10});
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(planner.reachesGoal(), c.reaches);
  }
}

}  // namespace
}  // namespace runnertest
