#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>
#include <gtest/gtest.h>

#include "platform/physics/RoundedOverlap.h"

namespace enginetest {
namespace {

using engine::RoundedGap;

btTransform Pose(const btVector3& position, const btVector3& eulerDegrees = {0, 0, 0}) {
  constexpr float kRad = 3.14159265f / 180.0f;
  btQuaternion turn;
  turn.setEulerZYX(eulerDegrees.z() * kRad, eulerDegrees.y() * kRad, eulerDegrees.x() * kRad);
  return btTransform(turn, position);
}

// A box as the colliders make it: Bullet's default margin of 4 cm, less for a thin box.
std::unique_ptr<btBoxShape> Box(const btVector3& halfExtents) {
  auto box = std::make_unique<btBoxShape>(halfExtents);
  float smallest = std::min({halfExtents.x(), halfExtents.y(), halfExtents.z()});
  box->setMargin(std::min(0.04f, 0.5f * smallest));
  return box;
}

// The answers the closed form stands in for: GJK on the cores with the margins added (the trigger
// scan's own test until now), and Bullet's full contact test on one-part compound bodies.
class BulletReference {
 public:
  BulletReference() : dispatcher_(&configuration_), world_(&dispatcher_, &broadphase_, &configuration_) {}

  // nullopt when GJK gives up (the scan then asks Bullet's contact test).
  static std::optional<bool> Gjk(const btConvexShape& a, const btTransform& poseA, const btConvexShape& b,
                                 const btTransform& poseB) {
    btGjkEpaSolver2::sResults result;
    btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    if (guess.fuzzyZero()) guess.setValue(1, 0, 0);
    bool separated = btGjkEpaSolver2::Distance(&a, poseA, &b, poseB, guess, result);
    if (!separated && result.status == btGjkEpaSolver2::sResults::GJK_Failed) return std::nullopt;
    return !separated || result.distance <= a.getMargin() + b.getMargin();
  }

  bool ContactTest(btConvexShape& a, const btTransform& poseA, btConvexShape& b, const btTransform& poseB) {
    btCompoundShape compoundA, compoundB;
    compoundA.addChildShape(btTransform::getIdentity(), &a);
    compoundB.addChildShape(btTransform::getIdentity(), &b);
    btCollisionObject objectA, objectB;
    objectA.setCollisionShape(&compoundA);
    objectB.setCollisionShape(&compoundB);
    objectA.setWorldTransform(poseA);
    objectB.setWorldTransform(poseB);
    struct Touch : btCollisionWorld::ContactResultCallback {
      bool touched = false;
      btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper*, int, int,
                               const btCollisionObjectWrapper*, int, int) override {
        if (point.getDistance() <= 0) touched = true;
        return 0;
      }
    } touch;
    world_.contactPairTest(&objectA, &objectB, touch);
    return touch.touched;
  }

 private:
  btDefaultCollisionConfiguration configuration_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  btCollisionWorld world_;
};

// Poses whose answer is known from the geometry: the gate's 2 x 2 x 2 box (core 0.96, margin 0.04)
// and the passenger's capsule (radius 0.3, 0.6 from its centre to each cap's centre), a centimetre
// or less either side of touching.
struct KnownCase {
  const char* name;
  char round;  // 'c': the capsule, 'x': the capsule lying along x, 's': a sphere of radius 0.5
  btVector3 position;
  btVector3 eulerDegrees;  // of the capsule or sphere
  btVector3 boxEulerDegrees;
  float gap;  // expected, metres
  friend void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsRoundedOverlapTest : public ::testing::TestWithParam<KnownCase> {};

constexpr float kRoot2 = 1.41421356f;
constexpr float kRoot3 = 1.73205081f;
// A point k from the core's corner (0.96, 0.96, 0.96) along its diagonal.
btVector3 OffCorner(float k) { return btVector3(1, 1, 1) * (0.96f + k / kRoot3); }
// A point on the box's (x, y) edge diagonal, s out from the sharp edge in x and in y.
btVector3 OffEdge(float s) { return btVector3(1 + s, 1 + s, 0); }

TEST_P(PhysicsRoundedOverlapTest, GapIsTheDistanceOfTheRoundedShapesAndAgreesWithBullet) {
  const KnownCase& c = GetParam();
  auto box = Box({1, 1, 1});
  btCapsuleShape capsule(0.3f, 1.2f);
  btCapsuleShapeX lying(0.3f, 1.2f);
  btSphereShape sphere(0.5f);
  btConvexShape& round = c.round == 's'   ? static_cast<btConvexShape&>(sphere)
                         : c.round == 'x' ? static_cast<btConvexShape&>(lying)
                                          : static_cast<btConvexShape&>(capsule);
  btTransform boxPose = Pose({0, 0, 0}, c.boxEulerDegrees);
  btTransform roundPose = Pose(c.position, c.eulerDegrees);
  std::optional<float> gap = RoundedGap(*box, boxPose, round, roundPose);
  ASSERT_TRUE(gap.has_value());
  EXPECT_NEAR(*gap, c.gap, 2e-4f);
  std::optional<float> swapped = RoundedGap(round, roundPose, *box, boxPose);
  ASSERT_TRUE(swapped.has_value());
  EXPECT_FLOAT_EQ(*swapped, *gap) << "the order of the shapes does not matter";
  BulletReference bullet;
  if (c.round != 's') {
    EXPECT_EQ(BulletReference::Gjk(*box, boxPose, round, roundPose), c.gap <= 0) << "GJK";
  }
  EXPECT_EQ(bullet.ContactTest(*box, boxPose, round, roundPose), c.gap <= 0) << "Bullet's contact test";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhysicsRoundedOverlapTest,
    ::testing::Values(
        // Upright beside a face, parallel to it.
        KnownCase{"ParallelToAFaceInside", 'c', {1.29f, 0, 0}, {0, 0, 0}, {0, 0, 0}, -0.01f},
        KnownCase{"ParallelToAFaceOutside", 'c', {1.31f, 0, 0}, {0, 0, 0}, {0, 0, 0}, 0.01f},
        KnownCase{"LyingOnTheTopInside", 'x', {0.3f, 1.295f, 0.4f}, {0, 0, 0}, {0, 0, 0}, -0.005f},
        KnownCase{"LyingOnTheTopOutside", 'x', {0.3f, 1.305f, 0.4f}, {0, 0, 0}, {0, 0, 0}, 0.005f},
        // Lying along z beside the (x, y) edge: 0.206 out it overlaps the sharp box, not the rounded one.
        KnownCase{"AlongAnEdgeInsideTheRounding",
                  'c',
                  OffEdge(0.195f),
                  {90, 0, 0},
                  {0, 0, 0},
                  kRoot2*(0.04f + 0.195f) - 0.34f},
        KnownCase{"AlongAnEdgeOutsideTheRounding",
                  'c',
                  OffEdge(0.206f),
                  {90, 0, 0},
                  {0, 0, 0},
                  kRoot2*(0.04f + 0.206f) - 0.34f},
        // Square to the corner's diagonal, crossing it: the corner is the nearest point.
        KnownCase{"ThroughACornerInside", 'c', OffCorner(0.33f), {0, 0, 45}, {0, 0, 0}, -0.01f},
        KnownCase{"ThroughACornerOutside", 'c', OffCorner(0.35f), {0, 0, 45}, {0, 0, 0}, 0.01f},
        // The box turned 45 degrees about y: its vertical edge points along x, 0.96 * root 2 out.
        KnownCase{"TurnedBoxInside", 'c', {0.96f * kRoot2 + 0.335f, 0, 0}, {0, 0, 0}, {0, 45, 0}, -0.005f},
        KnownCase{"TurnedBoxOutside", 'c', {0.96f * kRoot2 + 0.345f, 0, 0}, {0, 0, 0}, {0, 45, 0}, 0.005f},
        KnownCase{"CapsuleCoreInsideTheBox", 'c', {0.2f, 0.3f, 0}, {30, 0, 60}, {0, 0, 0}, -0.34f},
        // A capsule no longer than it is wide is made a sphere.
        KnownCase{"SphereOffACornerInside", 's', OffCorner(0.53f), {0, 0, 0}, {0, 0, 0}, -0.01f},
        KnownCase{"SphereOffACornerOutside", 's', OffCorner(0.55f), {0, 0, 0}, {0, 0, 0}, 0.01f},
        KnownCase{"SphereOffAFaceInside", 's', {0, 0, -1.49f}, {0, 0, 0}, {0, 0, 0}, -0.01f},
        KnownCase{"SphereOffAFaceOutside", 's', {0, 0, -1.51f}, {0, 0, 0}, {0, 0, 0}, 0.01f}),
    [](const auto& info) { return std::string(info.param.name); });

// A sweep of poses around boxes of several shapes and turns: wherever the rounded shapes are more
// than a millimetre from touching, the closed form gives the answer of Bullet's contact test. (GJK
// on the cores alone does not everywhere: on thin boxes it is off by millimetres, and in some poses
// it finds shapes apart that overlap; see below.)
TEST(PhysicsRoundedOverlapSweepTest, AgreesWithBulletAwayFromTheSurface) {
  BulletReference bullet;
  struct BoxCase {
    btVector3 halfExtents;
    btVector3 eulerDegrees;
  };
  const BoxCase boxes[] = {{{1, 1, 1}, {0, 0, 0}}, {{0.5f, 0.05f, 2}, {0, 30, 0}}, {{1.5f, 0.8f, 0.3f}, {20, 40, 70}}};
  btCapsuleShape upright(0.3f, 1.2f);
  btCapsuleShapeZ along(0.2f, 0.5f);
  btSphereShape sphere(0.4f);
  btConvexShape* rounds[] = {&upright, &along, &sphere};
  const btVector3 turns[] = {{0, 0, 0}, {90, 0, 0}, {33, 57, 12}, {0, 0, 45}};
  for (const BoxCase& b : boxes) {
    auto box = Box(b.halfExtents);
    btTransform boxPose = Pose({0.1f, -0.2f, 0.3f}, b.eulerDegrees);
    for (btConvexShape* round : rounds) {
      for (const btVector3& turn : turns) {
        for (float x = -2.4f; x <= 2.4f; x += 0.3f) {
          for (float y = -2.4f; y <= 2.4f; y += 0.3f) {
            for (float z = -2.4f; z <= 2.4f; z += 0.6f) {
              btTransform roundPose = Pose({x, y, z}, turn);
              std::optional<float> gap = RoundedGap(*box, boxPose, *round, roundPose);
              ASSERT_TRUE(gap.has_value());
              if (std::abs(*gap) < 1e-3f) continue;
              bool overlaps = *gap <= 0;
              auto where = [&] {
                return "box " + std::to_string(&b - boxes) + ", shape " +
                       std::to_string(std::find(rounds, rounds + 3, round) - rounds) + ", turn " +
                       std::to_string(&turn - turns) + " at (" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                       std::to_string(z) + "), gap " + std::to_string(*gap);
              };
              ASSERT_EQ(bullet.ContactTest(*box, boxPose, *round, roundPose), overlaps) << where();
            }
          }
        }
      }
    }
  }
}

// A pose from the sweep in which GJK on the cores reports them 0.34 m apart or more, though they are
// 0.174 m apart (sampled finely along the capsule's segment) and the shapes overlap by 0.166 m.
TEST(PhysicsRoundedOverlapSweepTest, FindsTheOverlapThatGjkAloneMissed) {
  auto box = Box({1.5f, 0.8f, 0.3f});
  btCapsuleShape capsule(0.3f, 1.2f);
  btTransform boxPose = Pose({0.1f, -0.2f, 0.3f}, {20, 40, 70});
  btTransform capsulePose = Pose({-1.2f, -0.9f, 1.2f});
  std::optional<float> gap = RoundedGap(*box, boxPose, capsule, capsulePose);
  ASSERT_TRUE(gap.has_value());
  EXPECT_NEAR(*gap, -0.1663f, 2e-4f);
  BulletReference bullet;
  EXPECT_TRUE(bullet.ContactTest(*box, boxPose, capsule, capsulePose));
}

TEST(PhysicsRoundedOverlapSweepTest, OtherPairsOfShapesAreLeftToBullet) {
  auto box = Box({1, 1, 1});
  btCapsuleShape capsule(0.3f, 1.2f);
  btSphereShape sphere(0.5f);
  btCylinderShape cylinder({0.5f, 1, 0.5f});
  btTransform pose = Pose({0.5f, 0, 0});
  EXPECT_FALSE(RoundedGap(capsule, pose, capsule, pose).has_value());
  EXPECT_FALSE(RoundedGap(sphere, pose, capsule, pose).has_value());
  EXPECT_FALSE(RoundedGap(*box, pose, *box, pose).has_value());
  EXPECT_FALSE(RoundedGap(*box, pose, cylinder, pose).has_value());
}

}  // namespace
}  // namespace enginetest
