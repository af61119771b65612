/*
 * Follows physics objects from creation to removal: which components give rise to Bullet objects,
 * what a world does when it comes late or goes early, and how settings reach bodies that already
 * exist. Most checks count Bullet objects or cast a ray straight down and compare the height it
 * meets. Content fields are set through the registry's class and field tables, as a loader would,
 * and not by direct assignment. Changes count from the next step, so nearly every change is
 * followed by Steps before it is checked.
 */
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::Collider;
using engine::Rigidbody;
using engine::SceneObject;
using nlohmann::json;

using PhysicsLifecycleTest = PhysicsTest;

// Goes through a whole life: build, disable one collider, take away a Rigidbody, and destroy the
// rest, with the number of Bullet objects checked at the stages.
TEST_F(PhysicsLifecycleTest, BulletObjectsComeAndGoWithTheComponents) {
  SceneObject& floor = Make("Floor");
  Box(floor, {10, 1, 10});
  SceneObject& ball = Make("Ball", {0, 3, 0});
  Sphere(ball, 0.5f);
  Body(ball);
  SceneObject& passenger = Make("Passenger", {3, 0, 0});
  Capsule(passenger, 0.3f, 1.8f);
  Sphere(passenger, 1.0f, true);  // a trigger around it: a second Bullet object
  Body(passenger, true);
  SceneObject& porter = Make("Porter", {-3, 0, 0});
  Body(porter);  // a Rigidbody alone is still a body
  Steps(2);
  // Floor, ball, the passenger's capsule body, the passenger's trigger and the porter make five.
  EXPECT_EQ(world.bulletObjectCount(), 5u);

  passenger.GetComponent<engine::SphereCollider>()->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(world.bulletObjectCount(), 4u);

  // Destroys the component and not the object. The sphere still needs a Bullet object, so the
  // count holds at four while the ball stops being dynamic.
  engine.Destroy(ball.GetComponent<Rigidbody>());
  Steps(20);
  EXPECT_EQ(world.bulletObjectCount(), 4u) << "the ball's collider stays, now static";
  EXPECT_EQ(ball.transform().position().y, engine.Find("Ball")->transform().position().y);
  // Taken after the change has been stepped in, so the comparison ten steps later shows a ball
  // left hanging in the air.
  float y = ball.transform().position().y;
  Steps(10);
  EXPECT_EQ(ball.transform().position().y, y) << "nothing moves a static collider";

  engine.Destroy(&floor);
  engine.Destroy(&ball);
  engine.Destroy(&passenger);
  engine.Destroy(&porter);
  // The Bullet objects are counted after a step, by which time those of destroyed objects have to
  // be gone.
  Steps(1);
  EXPECT_EQ(world.bulletObjectCount(), 0u);
}

TEST(PhysicsWorldLifetimeTest, AWorldTakesInWhatIsAwakeAndOnlyOneWorldPerEngine) {
  engine::ComponentRegistry registry;
  engine::Engine engine(&registry);
  SceneObject* wall = engine.CreateObject("Wall");
  wall->AddComponent<engine::BoxCollider>();
  // No collider on the crate: it is counted below as a body of its own.
  Rigidbody* body = engine.CreateObject("Crate")->AddComponent<Rigidbody>();
  body->SetVelocity({1, 0, 0});
  engine.Step(0.02f);
  EXPECT_EQ(body->velocity(), glm::vec3(1, 0, 0)) << "without a world nothing moves, and nothing breaks";

  // Built after the objects are awake and have been stepped. It has to collect them itself, as
  // they will not wake a second time.
  engine::PhysicsWorld world(engine);
  EXPECT_EQ(engine::PhysicsWorld::Of(engine), &world);
  engine::RaycastHit hit;
  // No step has run since the world was made, so a hit means the constructor took the wall in.
  EXPECT_TRUE(world.Raycast({0, 5, 0}, {0, -1, 0}, hit));
  // One for the wall's collider and one for the crate's Rigidbody.
  EXPECT_EQ(world.bulletObjectCount(), 2u);
  {
    // The inner scope ends the second world while the first lives on, so the check after it can
    // tell whether its destructor cleared the engine's entry.
    engine::LogCapture log;
    engine::PhysicsWorld second(engine);
    EXPECT_TRUE(log.Contains("already has a physics world"));
    EXPECT_EQ(engine::PhysicsWorld::Of(engine), &world);
  }
  EXPECT_EQ(engine::PhysicsWorld::Of(engine), &world) << "the idle one leaves the first in place";
}

TEST(PhysicsWorldLifetimeTest, AWorldGoneBeforeItsObjectsLeavesThemInert) {
  engine::ComponentRegistry registry;
  engine::Engine engine(&registry);
  SceneObject* crate = engine.CreateObject("Crate");
  crate->AddComponent<engine::BoxCollider>();
  crate->AddComponent<Rigidbody>();
  {
    // The scope ends the world while the engine and the crate go on, the reverse of the usual
    // order.
    engine::PhysicsWorld world(engine);
    engine.Step(0.02f);
  }
  EXPECT_EQ(engine::PhysicsWorld::Of(engine), nullptr);
  float y = crate->transform().position().y;
  // The crate is stepped, destroyed and stepped again with no world to answer; running through
  // this without a crash is most of the test.
  engine.Step(0.02f);
  engine.Destroy(crate);
  engine.Step(0.02f);
  // The crate started at 0, so a negative y proves that the world had a body for it before it
  // went.
  EXPECT_LT(y, 0.0f);
}

// A class by its content name, the JSON fields to set, and a check of the component that results.
struct FieldCase {
  const char* name;
  const char* className;
  json fields;
  std::function<void(const engine::Component&)> check;
  friend void PrintTo(const FieldCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsFieldTest : public PhysicsTest, public ::testing::WithParamInterface<FieldCase> {};

// Builds the component from the registry alone, with no object or engine step, so it covers the
// path from JSON value to member and nothing of the simulation.
TEST_P(PhysicsFieldTest, ContentSetsTheFieldsByName) {
  const FieldCase& c = GetParam();
  const engine::ClassInfo* info = registry.Find(c.className);
  ASSERT_NE(info, nullptr);
  // A class can be registered without a create function, as the Collider base is, and calling an
  // empty one would not give a component.
  ASSERT_TRUE(info->create);
  auto component = info->create();
  engine::FieldContext context;
  // The reader gets its surroundings through the context and leaves its message in context.error
  // when it refuses a value.
  context.registry = &registry;
  for (auto& [name, value] : c.fields.items()) {
    const engine::FieldInfo* field = info->FindField(name);
    ASSERT_NE(field, nullptr) << name;
    ASSERT_TRUE(field->read(*component, value, context)) << name << ": " << context.error;
  }
  c.check(*component);
}

// A braced list in which each element is a pair that starts with a string becomes a JSON object,
// other lists an array. So the outer braces here give named fields, while {2, 3, 4} stays an array
// for a vector.
INSTANTIATE_TEST_SUITE_P(Classes, PhysicsFieldTest,
                         ::testing::Values(FieldCase{"Box",
                                                     "BoxCollider",
                                                     {{"isTrigger", true}, {"center", {0, 1, 0}}, {"size", {2, 3, 4}}},
                                                     [](const engine::Component& c) {
                                                       // Casting to a reference throws if the registry made
                                                       // another class, so a wrong create function fails
                                                       // the test here.
                                                       auto& box = dynamic_cast<const engine::BoxCollider&>(c);
                                                       EXPECT_TRUE(box.isTrigger);
                                                       EXPECT_EQ(box.center, glm::vec3(0, 1, 0));
                                                       EXPECT_EQ(box.size, glm::vec3(2, 3, 4));
                                                     }},
                                           FieldCase{"Sphere",
                                                     "SphereCollider",
                                                     {{"radius", 0.25}},
                                                     [](const engine::Component& c) {
                                                       // Exact comparison works as 0.25 has an exact binary
                                                       // form; the capsule's 1.8 has none and is compared
                                                       // with EXPECT_FLOAT_EQ.
                                                       EXPECT_EQ(dynamic_cast<const engine::SphereCollider&>(c).radius,
                                                                 0.25f);
                                                     }},
                                           FieldCase{"CapsuleByName",
                                                     "CapsuleCollider",
                                                     {{"radius", 0.3}, {"height", 1.8}, {"direction", "Z"}},
                                                     [](const engine::Component& c) {
                                                       auto& capsule = dynamic_cast<const engine::CapsuleCollider&>(c);
                                                       EXPECT_FLOAT_EQ(capsule.height, 1.8f);
                                                       // The direction is accepted as a name here and as an
                                                       // index in the next case, where 0 means X.
                                                       EXPECT_EQ(capsule.direction, engine::CapsuleDirection::Z);
                                                     }},
                                           FieldCase{"CapsuleByIndex",
                                                     "CapsuleCollider",
                                                     {{"direction", 0}},
                                                     [](const engine::Component& c) {
                                                       EXPECT_EQ(
                                                           dynamic_cast<const engine::CapsuleCollider&>(c).direction,
                                                           engine::CapsuleDirection::X);
                                                     }},
                                           FieldCase{"Rigidbody",
                                                     "Rigidbody",
                                                     {{"mass", 70},
                                                      {"drag", 0.5},
                                                      {"angularDrag", 1},
                                                      {"useGravity", false},
                                                      {"isKinematic", true},
                                                      {"freezePositionY", true},
                                                      {"freezeRotationX", true},
                                                      {"freezeRotationZ", true}},
                                                     [](const engine::Component& c) {
                                                       auto& body = dynamic_cast<const Rigidbody&>(c);
                                                       EXPECT_EQ(body.mass, 70.0f);
                                                       EXPECT_EQ(body.drag, 0.5f);
                                                       EXPECT_EQ(body.angularDrag, 1.0f);
                                                       EXPECT_FALSE(body.useGravity);
                                                       EXPECT_TRUE(body.isKinematic);
                                                       // The separate freeze flags are gathered into one
                                                       // vector per kind: only Y was set for position, so x
                                                       // and z must stay false.
                                                       EXPECT_EQ(body.freezePosition(), glm::bvec3(false, true, false));
                                                       EXPECT_EQ(body.freezeRotation(), glm::bvec3(true, false, true));
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsLifecycleTest, BadCapsuleDirectionIsRefusedWithTheAllowedValues) {
  const engine::ClassInfo* info = registry.Find("CapsuleCollider");
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(registry.Find("Collider")->create, nullptr) << "the base cannot be made";
  auto capsule = info->create();
  engine::FieldContext context;
  // 3 lies past the last of the three directions. The read must return false and name the choices,
  // not clamp the number.
  EXPECT_FALSE(info->FindField("direction")->read(*capsule, json(3), context));
  EXPECT_EQ(context.error, "expected one of X, Y, Z");
}

TEST_F(PhysicsLifecycleTest, InvalidSettingsAreLoggedOnceWithTheObjectAndLeftOut) {
  SceneObject& crate = Make("Crate", {0, 5, 0});
  // A box of zero height and, below, a body of zero mass: two faults on one object, each with its
  // own message.
  engine::BoxCollider& box = Box(crate, {1, 0, 1});
  Rigidbody& body = Body(crate);
  body.mass = 0;
  // Three steps, so that a message repeated each step would be counted three times instead of
  // once.
  Steps(3);
  EXPECT_EQ(log.Count("BoxCollider on 'Crate': size must be positive in every axis, got [1, 0, 1]"), 1);
  EXPECT_EQ(log.Count("Rigidbody on 'Crate': mass must be positive, got 0; its colliders stay static"), 1);
  engine::RaycastHit hit;
  EXPECT_FALSE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit)) << "no shape was built for the box";
  EXPECT_EQ(crate.transform().position().y, 5.0f) << "and no body for the Rigidbody";

  // The size alone is mended. The mass is still 0, so the box comes in as a static collider that a
  // ray can hit but that does not fall.
  box.size = {1, 1, 1};
  Steps(1);
  EXPECT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit)) << "fixed, it takes part from the next step";
  body.mass = 2;
  // With a valid mass the Rigidbody gets its body, and the crate starts to fall from 5.
  Steps(5);
  EXPECT_LT(crate.transform().position().y, 5.0f);
}

TEST_F(PhysicsLifecycleTest, ChangedShapesAndScaleRebuildTheBody) {
  SceneObject& post = Make("Post");
  engine::SphereCollider& sphere = Sphere(post, 0.5f);
  engine::RaycastHit hit;
  // Cast before any Steps, so the new collider must already be there when the world is queried.
  ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
  sphere.radius = 1;
  Steps(1);
  ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
  // A sphere cannot stretch along one axis, so the scale of 3 on y applies to its radius as a
  // whole: 1 x 3 = 3.
  post.transform().localScale = {1, 3, 1};
  Steps(1);
  ASSERT_TRUE(world.Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f) << "the largest axis scales a sphere";
}

// Bodies are checked against their components only when some physics setting, the objects'
// structure, the layer or the scale changed: each kind of change made long after the body was
// built (a cached "nothing changed" in place) must still reach it at the next step.
struct LateChange {
  const char* name;
  std::function<void(engine::SceneObject& stand, engine::SceneObject& post, engine::SphereCollider& sphere,
                     const engine::ComponentRegistry& registry)>
      change;
  float top;  // where a ray straight down meets the post afterwards; NaN: it misses
};

// GoogleTest uses this to show a failing case by its name.
std::ostream& operator<<(std::ostream& os, const LateChange& c) { return os << c.name; }

class PhysicsLateChangeTest : public PhysicsTest, public ::testing::WithParamInterface<LateChange> {};

TEST_P(PhysicsLateChangeTest, ReachesTheBodyAtTheNextStep) {
  SceneObject& stand = Make("Stand");
  SceneObject& post = Make("Post");
  // Parented so that a change of the stand's scale has to travel down to the post's body.
  post.SetParent(&stand);
  engine::SphereCollider& sphere = Sphere(post, 0.5f);
  // Lets the body be built and then left unchanged for some steps, which puts the cached state in
  // place before the change.
  Steps(5);
  GetParam().change(stand, post, sphere, registry);
  Steps(1);
  engine::RaycastHit hit;
  bool hits = world.Raycast({0, 10, 0}, {0, -1, 0}, hit);
  // NaN is unequal to everything, itself included, so it has to be asked for with isnan.
  if (std::isnan(GetParam().top)) {
    EXPECT_FALSE(hits);
  } else {
    ASSERT_TRUE(hits);
    EXPECT_NEAR(hit.point.y, GetParam().top, 1e-3f);
  }
}

// The sphere starts with radius 0.5 at the origin, so the tops follow: centre raised by 1 gives
// 1.5, own y scale 3 gives 0.5 x 3 = 1.5, the parent's 2 gives 1.0. A trigger and the
// ignore-raycast layer are passed over by a ray with default settings, hence NAN. The names
// contain spaces, which GoogleTest does not allow in test names, so no name function is given and
// the cases are numbered.
INSTANTIATE_TEST_SUITE_P(
    Changes, PhysicsLateChangeTest,
    ::testing::Values(
        LateChange{"radius", [](auto&, auto&, auto& sphere, auto&) { sphere.radius = 1; }, 1.0f},
        LateChange{"center", [](auto&, auto&, auto& sphere, auto&) { sphere.center = glm::vec3(0, 1, 0); }, 1.5f},
        LateChange{"trigger", [](auto&, auto&, auto& sphere, auto&) { sphere.isTrigger = true; }, NAN},
        LateChange{"copied from another collider",
                   [](auto&, auto&, auto& sphere, auto&) {
                     engine::SphereCollider other;  // as Instantiate copies fields
                     other.radius = 2;
                     sphere.radius = other.radius;
                   },
                   2.0f},
        LateChange{"set by content",
                   [](auto&, auto&, auto& sphere, auto& registry) {
                     engine::FieldContext context;
                     context.registry = &registry;
                     // ASSERT inside a lambda leaves only the lambda. The test goes on to its ray
                     // check, but is already marked as failed.
                     ASSERT_TRUE(
                         registry.Find("SphereCollider")->FindField("radius")->read(sphere, json(0.75), context));
                   },
                   0.75f},
        LateChange{"own scale",
                   [](auto&, auto& post, auto&, auto&) {
                     post.transform().localScale = {1, 3, 1};
                   },
                   1.5f},
        LateChange{"parent's scale",
                   [](auto& stand, auto&, auto&, auto&) { stand.transform().localScale = glm::vec3(2); }, 1.0f},
        LateChange{"layer",
                   [](auto&, auto& post, auto&, auto&) { post.SetLayer(engine::LayerMask::kIgnoreRaycastLayer); },
                   NAN}));

TEST_F(PhysicsLifecycleTest, RigidbodySettingsChangedLongAfterTheBuildTakeEffect) {
  // High enough to stay in free fall for the whole test, with nothing below to meet.
  SceneObject& ball = Make("Ball", {0, 50, 0});
  Sphere(ball, 0.5f);
  Rigidbody& body = Body(ball);
  Steps(5);
  body.isKinematic = true;
  Steps(1);
  // Read after the step that takes in the switch, since the ball is still dynamic until then.
  float held = ball.transform().position().y;
  Steps(5);
  EXPECT_EQ(ball.transform().position().y, held) << "kinematic now: it stays where its transform is";

  body.isKinematic = false;
  Steps(5);
  // An invalid mass on a body that already exists has to take that body away again, not just be
  // refused when one is built.
  body.mass = -1;
  Steps(1);
  EXPECT_EQ(log.Count("Rigidbody on 'Ball': mass must be positive, got -1; its colliders stay static"), 1);
  // Again read after the change has been stepped in; from then on the collider is static and y
  // must hold exactly.
  held = ball.transform().position().y;
  Steps(5);
  EXPECT_EQ(ball.transform().position().y, held);
}

}  // namespace
}  // namespace enginetest
