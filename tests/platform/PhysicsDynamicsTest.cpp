/*
 * Steps engines by 0.02 s and checks where bodies end up and how fast they move: falls, force
 * modes, frozen axes, kinematic bodies, and transforms set by hand. Apart from the drop test,
 * which builds its own engines to compare two runs, the tests use the world and helpers of
 * PhysicsTest. Changes to a body or transform are taken in by the next fixed step, so the tests
 * set something, step, and then read. Exact comparisons stand where a value must not move at all,
 * tolerances where the solver integrates.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::SceneObject;

using PhysicsDynamicsTest = PhysicsTest;

// Drops a sphere (radius 0.5) from 5 m onto a static 10 x 1 x 10 box whose top is at y = 0.5, in an
// engine of its own; returns the sphere's position after each step.
std::vector<glm::vec3> DropSphere(int steps, glm::vec3* finalVelocity = nullptr) {
  // World after engine after registry, so that they are destroyed in the opposite order and none
  // outlives what it was given.
  engine::ComponentRegistry registry;
  engine::Engine engine(&registry);
  engine::PhysicsWorld world(engine);
  // A collider without a Rigidbody is static, which is why the floor holds still under the ball.
  SceneObject* floor = engine.CreateObject("Floor");
  floor->AddComponent<engine::BoxCollider>()->size = {10, 1, 10};
  SceneObject* ball = engine.CreateObject("Ball");
  // Off centre in x and z, so the caller can see whether the landing pushed the ball sideways.
  ball->transform().SetPosition({0.3f, 5.0f, -0.2f});
  ball->AddComponent<engine::SphereCollider>()->radius = 0.5f;
  Rigidbody* body = ball->AddComponent<Rigidbody>();
  std::vector<glm::vec3> path;
  for (int i = 0; i < steps; ++i) {
    engine.Step(0.02f);
    path.push_back(ball->transform().position());
  }
  // Read before returning, while the body still exists; the engine and its objects end with this
  // function.
  if (finalVelocity) *finalVelocity = body->velocity();
  return path;
}

TEST(PhysicsDropTest, FallingSphereLandsOnStaticBoxAndRepeatsExactly) {
  glm::vec3 velocity;
  // 150 steps are 3 s, enough to land and settle. Index 24 is the 25th step, at 0.5 s. Velocity is
  // updated before position, so the fall is 9.81 x 0.0004 x 325 = 1.275 m and y is 3.725, about
  // 0.05 under the formula and within the tolerance.
  std::vector<glm::vec3> first = DropSphere(150, &velocity);

  // Free fall for 0.5 s: 5 - g t^2 / 2 = 3.77 m (the integrator is a step ahead of the formula).
  EXPECT_NEAR(first[24].y, 3.77f, 0.1f);
  EXPECT_LT(first[24].y, first[23].y) << "the transform follows the body every step";
  glm::vec3 rest = first.back();
  EXPECT_NEAR(rest.y, 1.0f, 0.02f) << "resting on the box top at 0.5 plus its radius";
  EXPECT_NEAR(rest.x, 0.3f, 1e-3f);
  EXPECT_NEAR(rest.z, -0.2f, 1e-3f);
  EXPECT_LT(glm::length(velocity), 0.05f) << "the Rigidbody reads the body's velocity";

  // A fresh engine with the same input. The loop below compares with ==, so state carried over
  // between worlds or an order that varies would show at the first differing step.
  std::vector<glm::vec3> second = DropSphere(150);
  ASSERT_EQ(first.size(), second.size());
  for (std::size_t i = 0; i < first.size(); ++i)
    ASSERT_TRUE(first[i] == second[i]) << "step " << i << " differs between two runs";
}

// One force mode with a push and the speed it must give. The push is along x, so one component
// tells the result.
struct ForceCase {
  const char* name;
  ForceMode mode;
  glm::vec3 push;
  float mass;
  float expectedSpeed;  // m/s along x after one step
  // GoogleTest finds this by argument lookup and prints the name instead of the struct's raw
  // bytes.
  friend void PrintTo(const ForceCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(PhysicsForceModeTest, OneStepGivesTheVelocityOfTheMode) {
  const ForceCase& c = GetParam();
  SceneObject& puck = Make("Puck");
  Sphere(puck, 0.5f);
  // Without gravity the push is all that acts on the puck.
  Rigidbody& body = Body(puck, false, false);
  body.mass = c.mass;
  body.AddForce(c.push, c.mode);
  Steps(1);
  EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f);
  // The position moves with the velocity just gained, not the one before the step. For Impulse
  // that is 2 m/s x 0.02 s = 0.04 m.
  EXPECT_NEAR(puck.transform().position().x, c.expectedSpeed * kStep, 1e-4f);
  Steps(1);
  EXPECT_NEAR(body.velocity().x, c.expectedSpeed, 1e-4f) << "a force lasts one step, then the body coasts";
}

// A mass of 2 and one push of 4 tell the modes apart: Force gives 4 / 2 x 0.02 = 0.04 m/s,
// Acceleration 0.08 as mass plays no part, Impulse 4 / 2 = 2, and VelocityChange 4.
INSTANTIATE_TEST_SUITE_P(Modes, PhysicsForceModeTest,
                         ::testing::Values(ForceCase{"Force", ForceMode::Force, {4, 0, 0}, 2, 4.0f / 2 * 0.02f},
                                           ForceCase{"Acceleration", ForceMode::Acceleration, {4, 0, 0}, 2, 4 * 0.02f},
                                           ForceCase{"Impulse", ForceMode::Impulse, {4, 0, 0}, 2, 2.0f},
                                           ForceCase{"VelocityChange", ForceMode::VelocityChange, {4, 0, 0}, 2, 4.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// One scenario in three functions, run in the order freeze, push, check, with 30 steps between
// push and check.
struct FreezeCase {
  const char* name;
  std::function<void(Rigidbody&)> freeze;
  std::function<void(Rigidbody&)> push;
  std::function<void(SceneObject&, const glm::vec3& start)> check;
  friend void PrintTo(const FreezeCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsConstraintTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(PhysicsConstraintTest, FrozenAxesDoNotMove) {
  const FreezeCase& c = GetParam();
  // Nonzero on all three axes, so that a frozen axis reset to the origin would be noticed.
  glm::vec3 start(1, 3, -2);
  SceneObject& crate = Make("Crate", start);
  Box(crate, {1, 1, 1});
  Rigidbody& body = Body(crate);
  c.freeze(body);
  c.push(body);
  // 30 x 0.02 = 0.6 s, the time that the expected distances and angles in the cases below are
  // worked out from.
  Steps(30);
  c.check(crate, start);
}

// The angle of the rotation from the unrotated pose, whatever its axis. It fits crates that start
// unrotated, as here.
float TurnedDegrees(const SceneObject& object) { return glm::degrees(glm::angle(object.transform().rotation())); }

INSTANTIATE_TEST_SUITE_P(
    Axes, PhysicsConstraintTest,
    ::testing::Values(FreezeCase{"PositionYHoldsAgainstGravity", [](Rigidbody& b) { b.freezePositionY = true; },
                                 [](Rigidbody& b) {
                                   // 2 m/s along x for 0.6 s is the 1.2 m the check expects, while
                                   // y must stay exactly where it began.
                                   b.AddForce({2, 0, 1}, ForceMode::VelocityChange);
                                 },
                                 [](SceneObject& o, const glm::vec3& start) {
                                   EXPECT_EQ(o.transform().position().y, start.y);
                                   EXPECT_NEAR(o.transform().position().x, start.x + 2 * 0.6f, 1e-3f)
                                       << "x still moves";
                                   EXPECT_EQ(o.GetComponent<Rigidbody>()->velocity().y, 0.0f);
                                 }},
                      FreezeCase{"PositionXAndZHoldAPush",
                                 [](Rigidbody& b) { b.freezePositionX = b.freezePositionZ = true; },
                                 [](Rigidbody& b) {
                                   b.SetVelocity({3, 0, -3});
                                 },
                                 [](SceneObject& o, const glm::vec3& start) {
                                   EXPECT_EQ(o.transform().position().x, start.x);
                                   EXPECT_EQ(o.transform().position().z, start.z);
                                   // In 0.6 s a free fall covers about 1.8 m, so the limit of 1 m
                                   // leaves room and still proves that y is free.
                                   EXPECT_LT(o.transform().position().y, start.y - 1) << "it still falls";
                                 }},
                      FreezeCase{"RotationXHoldsASpin", [](Rigidbody& b) { b.freezeRotationX = true; },
                                 [](Rigidbody& b) {
                                   b.SetAngularVelocity({5, 0, 0});
                                 },
                                 [](SceneObject& o, const glm::vec3&) { EXPECT_NEAR(TurnedDegrees(o), 0.0f, 0.01f); }},
                      FreezeCase{"RotationXLeavesYFree",
                                 [](Rigidbody& b) {
                                   b.freezeRotationX = true;
                                   // Drag would slow the turn about y, and the angle could no
                                   // longer be computed as speed times time.
                                   b.angularDrag = 0;
                                 },
                                 [](Rigidbody& b) {
                                   b.SetAngularVelocity({5, 1, 0});
                                 },
                                 [](SceneObject& o, const glm::vec3&) {
                                   // A turn about y keeps the forward vector level; any pitch
                                   // about x would give it a y part.
                                   glm::vec3 forward = o.transform().forward();
                                   EXPECT_NEAR(forward.y, 0.0f, 1e-4f) << "no pitch";
                                   // 1 rad/s for 0.6 s is 0.6 rad, or 34.4 degrees.
                                   EXPECT_NEAR(TurnedDegrees(o), glm::degrees(0.6f), 0.5f)
                                       << "turned 1 rad/s for 0.6 s about y";
                                 }},
                      FreezeCase{"NothingFrozenSpins", [](Rigidbody&) {},
                                 [](Rigidbody& b) {
                                   // The counterpart of RotationXHoldsASpin: the same spin with
                                   // nothing frozen comes to nearly 3 rad in 0.6 s, far beyond 90
                                   // degrees. It shows that the freeze is what stops the other
                                   // crate.
                                   b.SetAngularVelocity({5, 0, 0});
                                 },
                                 [](SceneObject& o, const glm::vec3&) { EXPECT_GT(TurnedDegrees(o), 90.0f); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsDynamicsTest, KinematicBodyFollowsMovePositionAndPushesADynamicOne) {
  SceneObject& pusher = Make("Pusher", {-2, 0, 0});
  Box(pusher, {1, 1, 1});
  Rigidbody& kinematic = Body(pusher, true);
  SceneObject& crate = Make("Crate", {0, 0, 0});
  Box(crate, {1, 1, 1});
  // No gravity, so the crate stays level with the pusher instead of dropping out of its way.
  Rigidbody& dynamic = Body(crate, false, false);

  kinematic.MovePosition({-1.9f, 0, 0});
  EXPECT_EQ(pusher.transform().position().x, -2.0f) << "the move waits for the fixed step";
  Steps(1);
  EXPECT_NEAR(pusher.transform().position().x, -1.9f, 1e-6f);
  // 0.1 m in one step of 0.02 s is 5 m/s.
  EXPECT_NEAR(kinematic.velocity().x, 0.1f / kStep, 1e-3f) << "velocity from the motion";

  // 40 moves of 0.05 m take the pusher from -1.9 to 0.1 and its front face to 0.6, through the
  // place where the crate began.
  for (int i = 0; i < 40; ++i) {
    pusher.transform().Translate({0.05f, 0, 0});
    Steps(1);
  }
  EXPECT_GT(crate.transform().position().x, 0.5f) << "the kinematic box pushed the crate along";
  EXPECT_EQ(pusher.transform().position().y, 0.0f) << "nothing pushes a kinematic body";
  EXPECT_GT(dynamic.velocity().x, 0.0f);
}

// With nothing dynamic in the world a kinematic body's new boxes are not searched for pairs (none
// could be kept): a crate that comes later, inside the box the pusher already has or ahead of it,
// is still met and pushed; and once it is gone the pusher goes on with none again.
TEST_F(PhysicsDynamicsTest, KinematicBoxesMadeWithNothingDynamicAroundStillMeetBodiesThatComeLater) {
  SceneObject& pusher = Make("Pusher");
  Box(pusher, {1, 1, 1});
  Body(pusher, true);
  // Moves by the transform and then steps, so each step sees a fresh move of the kinematic body.
  auto push = [&](int steps) {
    for (int i = 0; i < steps; ++i) {
      pusher.transform().Translate({0.05f, 0, 0});  // 2.5 m/s: a new box every few steps
      Steps(1);
    }
  };
  // 5 m of travel while the world holds nothing dynamic, which brings about the state the test is
  // after.
  push(100);
  for (float gap : {0.1f, 6.0f}) {  // in the box the pusher has, then past any it can have
    // Half the 1 m box added to its centre gives the front face. The crate's centre lies another
    // half box beyond the gap, so the gap is measured face to face.
    const float front = pusher.transform().position().x + 0.5f;
    SceneObject& crate = Make("Crate", {front + gap + 0.5f, 0, 0});
    Box(crate, {1, 1, 1});
    Body(crate, false, false);
    const float start = crate.transform().position().x;
    // The pusher covers 0.05 m a step, so about 2 steps close the gap of 0.1 and 120 the gap of 6;
    // the 20 more push for about a metre, twice what the check asks.
    push(static_cast<int>(gap / 0.05f) + 20);
    EXPECT_GT(crate.transform().position().x, start + 0.5f) << "the crate " << gap << " m ahead was pushed";
    engine.Destroy(&crate);
    // The pusher moves on alone, so the next round again starts with nothing dynamic in the world.
    push(60);
  }
}

// A kinematic body turned by its transform gets the angular velocity of the turn: small turns take
// a short series, larger ones the arc cosine, and a body that stops turning gets zero back.
TEST_F(PhysicsDynamicsTest, KinematicBodyTurningByItsTransformHasTheTurnsAngularVelocity) {
  SceneObject& turnstile = Make("Turnstile");
  Box(turnstile, {2, 1, 0.2f});
  Rigidbody& body = Body(turnstile, true);
  Steps(1);
  float angle = 1;  // the first move's velocities are Bullet's own
  turnstile.transform().SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
  Steps(1);
  for (float degreesPerStep : {0.5f, 2.0f, 5.0f, 7.0f, 30.0f, 90.0f}) {
    // The transform is given the total angle, but the velocity must come from the difference to
    // the last step alone.
    angle += degreesPerStep;
    turnstile.transform().SetRotation(glm::angleAxis(glm::radians(angle), glm::vec3(0, 1, 0)));
    Steps(1);
    const float expected = glm::radians(degreesPerStep) / kStep;
    // The tolerance is relative because the expected speeds run from 0.44 rad/s at half a degree
    // to 78.5 rad/s at 90 degrees.
    EXPECT_NEAR(body.angularVelocity().y, expected, expected * 2e-4f) << degreesPerStep << " degrees a step";
    EXPECT_NEAR(glm::length(glm::vec2(body.angularVelocity().x, body.angularVelocity().z)), 0.0f, 1e-3f);
  }
  // A step without a new rotation; the velocity must drop to exactly zero instead of keeping the
  // last turn.
  Steps(1);
  EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f)) << "standing still again";
}

// A kinematic body's velocities stay the Rigidbody's when the body goes: made dynamic, it goes on
// at the speed it was moved at; disabled (its collider stays, a static body now), it reads the last
// velocity it had.
TEST_F(PhysicsDynamicsTest, KinematicVelocitiesOutliveTheKinematicBody) {
  SceneObject& cart = Make("Cart");
  Box(cart, {1, 1, 1});
  // Gravity is off, so the cart has nothing but its own speed to move it once it turns dynamic.
  Rigidbody& body = Body(cart, true, false);
  for (int i = 0; i < 5; ++i) {
    cart.transform().Translate({0.02f, 0, 0});  // 1 m/s
    Steps(1);
  }
  ASSERT_NEAR(body.velocity().x, 1.0f, 1e-3f);
  body.isKinematic = false;
  float before = cart.transform().position().x;
  // 10 steps of 0.02 s at 1 m/s give the 0.2 m checked next.
  Steps(10);
  EXPECT_NEAR(cart.transform().position().x - before, 0.2f, 1e-3f) << "dynamic now, it keeps going at 1 m/s";

  SceneObject& trolley = Make("Trolley");
  Box(trolley, {1, 1, 1});
  Rigidbody& kinematic = Body(trolley, true, false);
  for (int i = 0; i < 5; ++i) {
    trolley.transform().Translate({0, 0, 0.04f});  // 2 m/s
    Steps(1);
  }
  kinematic.SetEnabled(false);
  Steps(2);
  EXPECT_NEAR(kinematic.velocity().z, 2.0f, 1e-3f) << "no body any more: the last velocity";
}

TEST_F(PhysicsDynamicsTest, MovingADynamicBodysTransformPutsTheBodyThere) {
  SceneObject& ball = Make("Ball", {0, 10, 0});
  Sphere(ball, 0.5f);
  Rigidbody& body = Body(ball);
  // Builds up a falling speed of about -1.96 m/s, so that a velocity lost in the move would show.
  Steps(10);
  float speed = body.velocity().y;
  ball.transform().SetPosition({5, 20, 0});
  Steps(1);
  EXPECT_NEAR(ball.transform().position().x, 5.0f, 1e-5f);
  // One step of fall from the new height: (-1.96 - 0.196) x 0.02 = -0.043, so y is about 19.957.
  EXPECT_NEAR(ball.transform().position().y, 20.0f + (speed - 9.81f * kStep) * kStep, 1e-3f)
      << "moved there, and went on falling with the velocity it had";
}

}  // namespace
}  // namespace enginetest
