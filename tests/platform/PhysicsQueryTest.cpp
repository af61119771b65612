/*
 * Checks the physics world's scene queries, the layer names and masks that filter them, and the
 * lifetime of debug lines. A fixture lines up four walls along z, and the parameterized raycasts,
 * the sync test and the sphere overlaps all run against that row, so their expected numbers follow
 * from wall positions and thickness. The layer test needs no world, but it changes names held
 * statically and puts them back at the end. The debug line test counts fixed steps, since a line's
 * age decides when it goes.
 */
#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::Collider;
using engine::LayerMask;
using engine::QueryTriggers;
using engine::RaycastHit;
using engine::SceneObject;
using ::testing::UnorderedElementsAre;

// Thin walls across the +z axis, each 0.2 m thick: an "Ignore Raycast" one at z = 2, a trigger at
// z = 3, a plain one at z = 5 and one on layer 8 ("Walls") at z = 10.
class PhysicsQueryTest : public PhysicsTest {
 protected:
  // GoogleTest builds a new fixture for each test, so layer 8 is named again and the walls are
  // made afresh every time, whatever an earlier test did to the names or moved.
  PhysicsQueryTest() {
    LayerMask::SetLayerName(8, "Walls");
    ignored = &Wall("Ignored", 2, LayerMask::kIgnoreRaycastLayer, false);
    trigger = &Wall("Trigger", 3, 0, true);
    near = &Wall("Near", 5, 0, false);
    far = &Wall("Far", 10, 8, false);
  }
  // The box is centred on z, so the face towards the origin lies at z - 0.1: a wall at 5 is met at
  // 4.9. Being 4 m wide and high, it spans -2 to 2 in x and y, which covers rays cast from (0.5,
  // 0.5).
  Collider& Wall(const std::string& name, float z, int layer, bool isTrigger) {
    SceneObject& wall = Make(name, {0, 0, z});
    wall.SetLayer(layer);
    return Box(wall, {4, 4, 0.2f}, isTrigger);
  }

  Collider* ignored;
  Collider* trigger;
  Collider* near;
  Collider* far;
};

struct RayCase {
  const char* name;
  glm::vec3 direction;
  float maxDistance;
  LayerMask mask;
  QueryTriggers triggers;
  const char* expected;  // the wall hit, or "" for none
  float distance;
  friend void PrintTo(const RayCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsRaycastTest : public PhysicsQueryTest, public ::testing::WithParamInterface<RayCase> {};

TEST_P(PhysicsRaycastTest, NearestHitHonoursMaskDistanceAndTriggers) {
  const RayCase& c = GetParam();
  RaycastHit hit;
  // Starting off the axis lets the hit point's x be told apart from the wall's centre. With the
  // start at z = 0 and rays along z, the hit's z equals its distance.
  bool found = world.Raycast({0.5f, 0.5f, 0}, c.direction, c.maxDistance, c.mask, hit, c.triggers);
  if (std::string(c.expected).empty()) {
    EXPECT_FALSE(found) << "hit " << (hit.object ? hit.object->name() : "?");
    // A miss has no hit to compare, so the checks below must not run.
    return;
  }
  ASSERT_TRUE(found);
  EXPECT_EQ(hit.object->name(), c.expected);
  EXPECT_EQ(hit.collider, hit.object->GetComponent<Collider>());
  EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.z, c.distance, 1e-3f);
  EXPECT_NEAR(hit.point.x, 0.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f) << "the face turned to the ray";
}

constexpr float kInfinity = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Rays, PhysicsRaycastTest,
    ::testing::Values(
        RayCase{"DefaultMaskSkipsIgnoreRaycastAndTriggers",
                {0, 0, 1},
                kInfinity,
                LayerMask::DefaultQuery(),
                QueryTriggers::Ignore,
                "Near",
                4.9f},
        RayCase{"DirectionLengthDoesNotScaleDistance",
                {0, 0, 25},
                kInfinity,
                LayerMask::DefaultQuery(),
                QueryTriggers::Ignore,
                "Near",
                4.9f},
        RayCase{"TriggersWhenAsked",
                {0, 0, 1},
                kInfinity,
                LayerMask::DefaultQuery(),
                QueryTriggers::Collide,
                "Trigger",
                2.9f},
        RayCase{"EverythingIncludesIgnoreRaycast",
                {0, 0, 1},
                kInfinity,
                LayerMask::Everything(),
                QueryTriggers::Ignore,
                "Ignored",
                1.9f},
        RayCase{"MaskOfOneLayer", {0, 0, 1}, kInfinity, LayerMask::Of(8), QueryTriggers::Ignore, "Far", 9.9f},
        RayCase{"MaxDistanceShortOfTheWall", {0, 0, 1}, 4.8f, LayerMask::DefaultQuery(), QueryTriggers::Ignore, "", 0},
        RayCase{
            "MaxDistanceJustReaching", {0, 0, 1}, 5.0f, LayerMask::DefaultQuery(), QueryTriggers::Ignore, "Near", 4.9f},
        RayCase{"AwayFromTheWalls", {0, 0, -1}, kInfinity, LayerMask::Everything(), QueryTriggers::Collide, "", 0},
        RayCase{"ZeroDirection", {0, 0, 0}, kInfinity, LayerMask::Everything(), QueryTriggers::Collide, "", 0},
        RayCase{"NothingMask", {0, 0, 1}, kInfinity, LayerMask::Nothing(), QueryTriggers::Collide, "", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The boxes span x from -2.5 to -1.5 and from 1.5 to 2.5, with tops at -5 + 0.5 = -4.5, so a ray
// down x = 0 passes between them. No step runs first: the queries must already see the new
// colliders and their centres.
TEST_F(PhysicsQueryTest, RayReportsWhichColliderOfAnObjectItHit) {
  SceneObject& bench = Make("Bench", {0, -5, 0});
  engine::BoxCollider& left = Box(bench, {1, 1, 1});
  left.center = {-2, 0, 0};
  engine::BoxCollider& right = Box(bench, {1, 1, 1});
  right.center = {2, 0, 0};
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({2, 0, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &right);
  EXPECT_NEAR(hit.point.y, -4.5f, 1e-3f);
  ASSERT_TRUE(world.Raycast({-2, 0, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &left);
  EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, -1, 0}, hit)) << "between the two";
}

TEST_F(PhysicsQueryTest, QueriesSeeTransformsOfTheLastStepUntilSynced) {
  Steps(1);
  // Still in front of Far at z = 10, so Near stays the nearest hit: at 4.9 from the old pose, then
  // at 7 - 0.1 = 6.9 once synced.
  near->transform().SetPosition({0, 0, 7});
  RaycastHit hit;
  ASSERT_TRUE(world.Raycast({0.5f, 0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 4.9f, 1e-3f);
  world.SyncTransforms();
  ASSERT_TRUE(world.Raycast({0.5f, 0.5f, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 6.9f, 1e-3f);
}

TEST_F(PhysicsQueryTest, OverlapSphereFindsEachTouchingColliderOnce) {
  // The sphere covers z from 2.8 to 5.2, reaching Near's face at 4.9 and Trigger's back at 3.1,
  // but not Ignored, which ends at 2.1.
  EXPECT_THAT(world.OverlapSphere({0, 0, 4}, 1.2f), UnorderedElementsAre(near)) << "the trigger at 3 is left out";
  EXPECT_THAT(world.OverlapSphere({0, 0, 4}, 1.2f, LayerMask::DefaultQuery(), QueryTriggers::Collide),
              UnorderedElementsAre(near, trigger));
  EXPECT_THAT(world.OverlapSphere({0, 0, 2.5f}, 0.7f, LayerMask::Everything(), QueryTriggers::Collide),
              UnorderedElementsAre(ignored, trigger));
  EXPECT_TRUE(world.OverlapSphere({0, 0, 7.5f}, 1.0f).empty());
  // The centre lies inside Near, so only the negative radius can make the result empty.
  EXPECT_TRUE(world.OverlapSphere({0, 0, 5}, -1.0f).empty());
}

TEST(PhysicsLayerMaskTest, NamesAndMasks) {
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("TransparentFX"), 1);
  EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
  EXPECT_EQ(LayerMask::NameToLayer("Water"), 4);
  EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
  EXPECT_EQ(LayerMask::NameToLayer("Bags"), -1);
  EXPECT_EQ(LayerMask::LayerToName(3), "");
  // Valid layers run from 0 to 31; an index outside them gives an empty name, as an unnamed layer
  // does.
  EXPECT_EQ(LayerMask::LayerToName(32), "");

  EXPECT_TRUE(LayerMask::SetLayerName(9, "Bags"));
  EXPECT_EQ(LayerMask::NameToLayer("Bags"), 9);
  EXPECT_EQ(LayerMask::LayerToName(9), "Bags");
  EXPECT_FALSE(LayerMask::SetLayerName(4, "Pool")) << "built-in names stay";
  EXPECT_FALSE(LayerMask::SetLayerName(10, "Bags")) << "names are unique";
  EXPECT_FALSE(LayerMask::SetLayerName(-1, "Nowhere"));
  // An unknown name adds no bit, rather than spoiling the mask.
  EXPECT_EQ(LayerMask::GetMask({"Default", "Bags", "Unknown"}).bits(), (1u << 0) | (1u << 9));

  EXPECT_FALSE(LayerMask::DefaultQuery().Contains(2));
  EXPECT_TRUE(LayerMask::DefaultQuery().Contains(0));
  EXPECT_TRUE(LayerMask::DefaultQuery().Contains(31));
  EXPECT_FALSE(LayerMask::Everything().Contains(32));
  // The names outlive this test, and the check above that "Bags" is unknown would fail on a
  // repeated run in the same process without this reset.
  LayerMask::ResetLayerNames();
  EXPECT_EQ(LayerMask::NameToLayer("Bags"), -1);
}

TEST_F(PhysicsTest, DebugLinesLastTheirDurationAndAtLeastTheirFrame) {
  world.DrawLine({0, 0, 0}, {1, 0, 0}, engine::Color::Black());
  // The second argument is a direction, not an end point: (0, 1, 0) + (0, 2, 0) ends at (0, 3, 0).
  world.DrawRay({0, 1, 0}, {0, 2, 0}, engine::Color::White(), 0.1f);
  ASSERT_EQ(world.debugLines().lines().size(), 2u);
  EXPECT_EQ(world.debugLines().lines()[1].to, glm::vec3(0, 3, 0));
  Steps(1);
  EXPECT_EQ(world.debugLines().lines().size(), 2u) << "drawn between frames: kept through the next";
  // The line drawn without a duration goes now, while the 0.1 s ray is only two steps of 0.02 s
  // old.
  Steps(1);
  ASSERT_EQ(world.debugLines().lines().size(), 1u);
  EXPECT_EQ(world.debugLines().lines()[0].from, glm::vec3(0, 1, 0));
  Steps(4);  // 0.12 s since it was drawn
  EXPECT_TRUE(world.debugLines().lines().empty());
}

}  // namespace
}  // namespace enginetest
