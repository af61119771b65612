#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "PhysicsFixture.h"

namespace enginetest {
namespace {

using engine::Collider;
using engine::SceneObject;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A trigger gate (2 x 2 x 2 box at the origin, no body) and a passenger: a capsule of radius 0.3
// with a kinematic Rigidbody, walked along x by its transform, 0.25 m before each step from
// x = -2. It overlaps the gate from frame 3 (x = -1.25) to frame 13 (x = 1.25).
class PhysicsTriggerTest : public PhysicsTest {
 protected:
  // The gate is declared before the passenger, so it is also created first, whatever the order of
  // this list.
  PhysicsTriggerTest() : gate(Make("Gate")), passenger(Make("Passenger", {-2, 0, 0})) {
    gateBox = &Box(gate, {2, 2, 2}, true);
    Log(gate, "Gate");
    // Disabled on purpose: any entry labelled GateOff would break the exact journal comparisons.
    // Tests that set a hook through GetComponent<TriggerLog> rely on getting the enabled log of
    // the gate.
    Log(gate, "GateOff").SetEnabled(false);
    Capsule(passenger, 0.3f, 1.8f);
    Body(passenger, true);
    Log(passenger, "Passenger");
  }
  void Walk(int steps) {
    for (int i = 0; i < steps; ++i) {
      // Moved before the step, so after n calls from the start x is -2 + 0.25 n in frame n.
      // Contact needs |x| below 1 + 0.3 = 1.3, so frame 2 (-1.5) misses and frame 3 (-1.25)
      // touches.
      passenger.transform().Translate({0.25f, 0, 0});
      Steps(1);
    }
  }

  SceneObject& gate;
  SceneObject& passenger;
  engine::BoxCollider* gateBox = nullptr;
};

TEST_F(PhysicsTriggerTest, WalkingThroughGivesEnterOnceStayEachStepAndExitOnceToBothObjects) {
  Walk(16);
  Journal expected = {"3 Gate.Enter(Passenger)", "3 Passenger.Enter(Gate)"};
  // The frame of the Enter brings no Stay, so these start one frame later; frame 13 (x = 1.25) is
  // the last one inside.
  for (int frame = 4; frame <= 13; ++frame) {
    expected.push_back(std::to_string(frame) + " Gate.Stay(Passenger)");
    expected.push_back(std::to_string(frame) + " Passenger.Stay(Gate)");
  }
  expected.push_back("14 Gate.Exit(Passenger)");
  expected.push_back("14 Passenger.Exit(Gate)");
  EXPECT_THAT(journal, ElementsAreArray(expected)) << "the disabled GateOff log hears nothing";
  // Both sides have had their Exit, so the world must have forgotten the pair as well.
  EXPECT_EQ(world.triggerContactCount(), 0u);
}

// The broad phase keeps a moving kinematic body's box for as long as its shapes can still be inside
// it: a body that creeps in centimetre by centimetre, or that only turns, must still set the gate
// off in the very step its shape first overlaps it.
struct MoverCase {
  const char* name;
  std::function<void(SceneObject& mover)> shape;
  glm::vec3 start;
  std::function<void(SceneObject& mover, int step)> move;  // before each step, from 1
  int firstOverlap;                                        // the step in which the shapes first overlap
  friend void PrintTo(const MoverCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsTriggerMoverTest : public PhysicsTest, public ::testing::WithParamInterface<MoverCase> {};

TEST_P(PhysicsTriggerMoverTest, GateSeesTheMoverInTheStepItArrives) {
  SceneObject& gate = Make("Gate");  // 2 x 2 x 2 at the origin
  Box(gate, {2, 2, 2}, true);
  Log(gate, "Gate");
  SceneObject& mover = Make("Mover", GetParam().start);
  GetParam().shape(mover);
  Body(mover, true);
  for (int step = 1; step <= GetParam().firstOverlap + 3; ++step) {
    GetParam().move(mover, step);
    Steps(1);
  }
  ASSERT_FALSE(journal.empty());
  EXPECT_EQ(journal.front(), std::to_string(GetParam().firstOverlap) + " Gate.Enter(Mover)");
}

INSTANTIATE_TEST_SUITE_P(Moves, PhysicsTriggerMoverTest,
                         ::testing::Values(
                             // A capsule of radius 0.3 a centimetre a step from x = -1.405: it reaches the face at
                             // x = -1 with step 11 (x = -1.295).
                             MoverCase{"Creeping",
                                       [](SceneObject& m) {
                                         auto* capsule = m.AddComponent<engine::CapsuleCollider>();
                                         capsule->radius = 0.3f;
                                         capsule->height = 1.8f;
                                       },
                                       {-1.405f, 0, 0},
                                       [](SceneObject& m, int) {
                                         m.transform().Translate({0.01f, 0, 0});
                                       },
                                       11},
                             // The same capsule standing still from step 3 to step 8 (long enough for the broad
                             // phase to put it among the resting bodies) before it creeps on: the eleventh
                             // centimetre is walked in step 17.
                             MoverCase{"StoppingAndGoingOn",
                                       [](SceneObject& m) {
                                         auto* capsule = m.AddComponent<engine::CapsuleCollider>();
                                         capsule->radius = 0.3f;
                                         capsule->height = 1.8f;
                                       },
                                       {-1.405f, 0, 0},
                                       [](SceneObject& m, int step) {
                                         if (step < 3 || step > 8) m.transform().Translate({0.01f, 0, 0});
                                       },
                                       17},
                             // A ball of radius 0.3 held 4 m out along the mover's forward axis, turned a degree a step
                             // from 40.5 degrees around y, standing at (-4, 0, 0): the ball's centre is at
                             // (-4 + 4 sin a, 0, 4 cos a) and first dips below z = 1.3 at 71.5 degrees (step 31).
                             MoverCase{"Turning",
                                       [](SceneObject& m) {
                                         auto* ball = m.AddComponent<engine::SphereCollider>();
                                         ball->radius = 0.3f;
                                         ball->center = {0, 0, 4};
                                       },
                                       {-4, 0, 0},
                                       [](SceneObject& m, int step) {
                                         m.transform().SetRotation(
                                             glm::angleAxis(glm::radians(40.5f + float(step)), glm::vec3(0, 1, 0)));
                                       },
                                       31}),
                         [](const auto& info) { return std::string(info.param.name); });

struct DetachCase {
  const char* name;
  // Called between two frames, while the passenger stands inside the gate.
  std::function<void(engine::Engine&, SceneObject& gate, engine::BoxCollider& box)> detach;
  Journal expected;  // after frame 5
  friend void PrintTo(const DetachCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsTriggerDetachTest : public PhysicsTriggerTest, public ::testing::WithParamInterface<DetachCase> {};

TEST_P(PhysicsTriggerDetachTest, DetachingTheTriggerEndsTheContactWithOneExit) {
  // Leaves the passenger at x = -0.75 with the contact under way; the journal is cleared so that
  // only later calls are compared.
  Walk(5);
  journal.clear();
  GetParam().detach(engine, gate, *gateBox);
  // Still inside the gate's bounds after these steps (x = 0), so any exit comes from the detaching
  // and not from walking out.
  Walk(3);
  EXPECT_THAT(journal, ElementsAreArray(GetParam().expected));
  EXPECT_EQ(world.triggerContactCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, PhysicsTriggerDetachTest,
    ::testing::Values(DetachCase{"ObjectDeactivated",
                                 [](engine::Engine&, SceneObject& gate, auto&) { gate.SetActive(false); },
                                 {"5 Passenger.Exit(Gate)"}},
                      DetachCase{"ColliderDisabled",
                                 [](engine::Engine&, SceneObject&, auto& box) { box.SetEnabled(false); },
                                 {"5 Gate.Exit(Passenger)", "5 Passenger.Exit(Gate)"}},
                      // Destruction waits for the end of frame 6; the collider goes first, so the gate's log hears it.
                      DetachCase{"ObjectDestroyed",
                                 [](engine::Engine& e, SceneObject& gate, auto&) { e.Destroy(&gate); },
                                 {"6 Gate.Stay(Passenger)", "6 Passenger.Stay(Gate)", "6 Gate.Exit(Passenger)",
                                  "6 Passenger.Exit(Gate)"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTriggerTest, ReactivatedTriggerEntersAgain) {
  Walk(5);
  gate.SetActive(false);
  Walk(2);
  // Drops the exit caused by the deactivation, leaving what follows the return of the gate.
  journal.clear();
  gate.SetActive(true);
  // The first step is frame 8 with the passenger at x = 0, already inside; that counts as a new
  // Enter and not as a continued Stay.
  Walk(2);
  EXPECT_THAT(journal, ElementsAre("8 Gate.Enter(Passenger)", "8 Passenger.Enter(Gate)", "9 Gate.Stay(Passenger)",
                                   "9 Passenger.Stay(Gate)"));
}

TEST_F(PhysicsTriggerTest, CallbackThatDestroysTheOtherObjectEndsTheContactSafely) {
  gate.GetComponent<TriggerLog>()->hook = [&](TriggerLog&, const std::string& call, Collider& other) {
    if (call == "Enter") engine.Destroy(&other.sceneObject());
  };
  Walk(3);
  EXPECT_THAT(journal, ElementsAre("3 Gate.Enter(Passenger)", "3 Passenger.Enter(Gate)", "3 Gate.Exit(Passenger)",
                                   "3 Passenger.Exit(Gate)"))
      << "the passenger lives to the end of the frame, and the exits come as it goes";
  EXPECT_EQ(engine.Find("Passenger"), nullptr);
  EXPECT_EQ(world.bulletObjectCount(), 1u) << "only the gate is left";
  Steps(3);
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(PhysicsTriggerTest, CallbackThatDeactivatesItsOwnObjectStopsTheOtherSidesEnter) {
  gate.GetComponent<TriggerLog>()->hook = [&](TriggerLog&, const std::string& call, Collider&) {
    // Takes effect at once, in the middle of the delivery for this pair, so the passenger's Enter
    // has to be dropped.
    if (call == "Enter") gate.SetActive(false);
  };
  Walk(4);
  EXPECT_THAT(journal, ElementsAre("3 Gate.Enter(Passenger)"))
      << "the passenger never entered, so it gets no exit either";
  EXPECT_EQ(world.triggerContactCount(), 0u);
}

// Five passengers stand in a wide gate. While the gate hears its first stay of a step, the
// colliders of two other passengers (whose pairs come later in the step) are disabled: each of
// those ends with one exit to each side and no stay, and the three pairs that go on hear both
// stays in this step and the next.
TEST_F(PhysicsTest, CallbackThatEndsLaterPairsMidStepLeavesTheRestIntact) {
  SceneObject& gate = Make("Gate");
  Box(gate, {6, 2, 2}, true);
  TriggerLog& gateLog = Log(gate, "Gate");
  std::vector<std::string> names;
  for (int i = 0; i < 5; ++i) {
    names.push_back("P" + std::to_string(i));
    SceneObject& p = Make(names.back(), {-2.0f + float(i), 0, 0});
    Capsule(p, 0.3f, 1.8f);
    Body(p, true);
    Log(p, names.back());
  }
  Steps(1);
  ASSERT_EQ(world.triggerContactCount(), 5u);
  std::vector<std::string> ended;
  gateLog.hook = [&](TriggerLog&, const std::string& call, Collider& other) {
    if (!ended.empty() || call != "Stay") return;
    for (const std::string& name : names) {
      if (name == other.name() || ended.size() == 2) continue;
      ended.push_back(name);
      engine.Find(name)->GetComponent<engine::CapsuleCollider>()->SetEnabled(false);
    }
  };
  journal.clear();
  Steps(2);
  auto about = [&](const std::string& name) {
    Journal lines;
    for (const std::string& line : journal)
      if (line.find("(" + name + ")") != std::string::npos || line.find(" " + name + ".") != std::string::npos)
        lines.push_back(line);
    return lines;
  };
  ASSERT_EQ(ended.size(), 2u);
  for (const std::string& n : names) {
    if (n == ended[0] || n == ended[1]) {
      EXPECT_THAT(about(n), ElementsAre("2 Gate.Exit(" + n + ")", "2 " + n + ".Exit(Gate)"));
    } else {
      EXPECT_THAT(about(n), ElementsAre("2 Gate.Stay(" + n + ")", "2 " + n + ".Stay(Gate)", "3 Gate.Stay(" + n + ")",
                                        "3 " + n + ".Stay(Gate)"));
    }
  }
  EXPECT_EQ(world.triggerContactCount(), 3u);
}

TEST_F(PhysicsTriggerTest, OtherNamesTheColliderThatOverlaps) {
  engine::BoxCollider& far = Box(gate, {1, 2, 2}, true);
  far.center = {4, 0, 0};  // a second trigger on the gate, x in 3.5..4.5
  // Pointers are collected because the journal names just the object, and both triggers belong to
  // the gate.
  std::vector<Collider*> seen;
  passenger.GetComponent<TriggerLog>()->hook = [&](TriggerLog&, const std::string& call, Collider& other) {
    if (call == "Enter") seen.push_back(&other);
  };
  // The passenger leaves the first box at frame 14 and touches the second at frame 21, when x =
  // 3.25 is past 3.5 - 0.3, so two separate enters are expected.
  Walk(24);  // x = 4 at frame 24
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], gateBox);
  EXPECT_EQ(seen[1], &far);
}

struct PairRuleCase {
  const char* name;
  bool triggerBody;  // kinematic Rigidbody on the trigger's object
  bool otherBody;    // kinematic Rigidbody on the other object
  bool otherIsTrigger;
  bool ignoreLayers;  // the two layers set not to collide
  bool touches;
  friend void PrintTo(const PairRuleCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsTriggerRuleTest : public PhysicsTest, public ::testing::WithParamInterface<PairRuleCase> {};

// The sphere covers x from 0 to 1 inside a zone from -1 to 1, so the shapes overlap in each case
// and the rules alone decide whether they touch.
TEST_P(PhysicsTriggerRuleTest, AtLeastOneSideNeedsARigidbody) {
  const PairRuleCase& c = GetParam();
  SceneObject& zone = Make("Zone");
  Box(zone, {2, 2, 2}, true);
  if (c.triggerBody) Body(zone, true);
  SceneObject& thing = Make("Thing", {0.5f, 0, 0});
  thing.SetLayer(8);
  Sphere(thing, 0.5f, c.otherIsTrigger);
  if (c.otherBody) Body(thing, true);
  // Set before the first step, so the pair is never allowed to form; the zone stays on layer 0.
  if (c.ignoreLayers) world.IgnoreLayerCollision(0, 8);
  Steps(1);
  // A pair counts once, even if both sides are triggers.
  EXPECT_EQ(world.triggerContactCount(), c.touches ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Pairs, PhysicsTriggerRuleTest,
                         ::testing::Values(PairRuleCase{"NeitherHasABody", false, false, false, false, false},
                                           PairRuleCase{"TwoStaticTriggers", false, false, true, false, false},
                                           PairRuleCase{"OtherHasABody", false, true, false, false, true},
                                           PairRuleCase{"TriggerHasABody", true, false, false, false, true},
                                           PairRuleCase{"TriggerMeetsATriggerWithABody", false, true, true, false,
                                                        true},
                                           PairRuleCase{"LayersSetApart", false, true, false, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Objects none of whose components override the trigger callbacks are passed over; a class that
// takes them only through its base, or one made without its class known, still hears them.
class HearsThroughItsBase : public TriggerLog {
 public:
  using TriggerLog::TriggerLog;
};

class HearsNothing : public engine::Component {};

TEST_F(PhysicsTriggerTest, ComponentsThatTakeTriggerCallbacksHearThemWhateverTheyAreMadeBy) {
  EXPECT_EQ(passenger.AddComponent<HearsNothing>()->callbacks() & engine::kTriggerCallbacks, 0u);
  SceneObject& visitor = Make("Visitor", {-2, 0, 3});
  Capsule(visitor, 0.3f, 1.8f);
  Body(visitor, true);
  auto* inherited = visitor.AddComponent<HearsThroughItsBase>(&journal, "Inherited");
  EXPECT_NE(inherited->callbacks() & engine::kTriggerCallbacks, 0u);
  SceneObject& stranger = Make("Stranger", {-2, 0, -3});
  Capsule(stranger, 0.3f, 1.8f);
  Body(stranger, true);
  stranger.AttachComponent(std::make_unique<TriggerLog>(&journal, "Attached"));  // class not noted
  Steps(1);
  journal.clear();
  visitor.transform().SetPosition({0, 0, 0});
  stranger.transform().SetPosition({0.5f, 0, 0});
  Steps(1);
  EXPECT_THAT(journal, ::testing::IsSupersetOf({"2 Inherited.Enter(Gate)", "2 Attached.Enter(Gate)",
                                                "2 Gate.Enter(Visitor)", "2 Gate.Enter(Stranger)"}));
}

// Each callback on its own: an object whose components take only some of the three hears those,
// whichever of its components takes which.
class CountsEnters : public engine::Component {
 public:
  void OnTriggerEnter(engine::Collider&) override { ++count; }
  int count = 0;
};
class CountsStays : public engine::Component {
 public:
  void OnTriggerStay(engine::Collider&) override { ++count; }
  int count = 0;
};
class CountsExits : public engine::Component {
 public:
  void OnTriggerExit(engine::Collider&) override { ++count; }
  int count = 0;
};

TEST_F(PhysicsTriggerTest, ObjectsHearEachTriggerCallbackThatOneOfTheirComponentsTakes) {
  SceneObject& turnstile = Make("Turnstile", {0, 0, 6});
  Box(turnstile, {2, 2, 2}, true);
  auto* enters = turnstile.AddComponent<CountsEnters>();
  SceneObject& kiosk = Make("Kiosk", {0, 0, -6});
  Box(kiosk, {2, 2, 2}, true);
  auto* stays = kiosk.AddComponent<CountsStays>();
  auto* exits = kiosk.AddComponent<CountsExits>();
  EXPECT_EQ(enters->callbacks() & engine::kTriggerCallbacks, engine::kTriggerEnter);
  EXPECT_EQ(stays->callbacks() & engine::kTriggerCallbacks, engine::kTriggerStay);
  EXPECT_EQ(exits->callbacks() & engine::kTriggerCallbacks, engine::kTriggerExit);

  for (SceneObject* zone : {&turnstile, &kiosk}) {
    passenger.transform().SetPosition(zone->transform().position() - glm::vec3(2, 0, 0));
    Steps(2);
    Walk(16);  // in at the third step, out at the fourteenth, as through the gate
  }
  EXPECT_EQ(enters->count, 1);
  EXPECT_EQ(stays->count, 10);
  EXPECT_EQ(exits->count, 1);
}

// The same rule when the Rigidbody comes to the other side long after both were built: a sphere
// in the gate counts from the next step once its parent gets one, and stops once it is disabled or
// the sphere is moved out from under it. (The passenger stands clear of the gate.)
TEST_F(PhysicsTriggerTest, ARigidbodyAboveTheOtherSideCountsFromTheNextStep) {
  SceneObject& cart = Make("Cart");
  SceneObject& thing = Make("Thing", {0.5f, 0, 0});
  Sphere(thing, 0.5f);
  Steps(5);
  ASSERT_EQ(world.triggerContactCount(), 0u) << "neither side has a body";

  thing.SetParent(&cart);
  Steps(3);
  engine::Rigidbody& body = Body(cart, true);
  Steps(1);
  EXPECT_EQ(world.triggerContactCount(), 1u) << "a Rigidbody added to the parent";

  body.SetEnabled(false);
  Steps(1);
  EXPECT_EQ(world.triggerContactCount(), 0u) << "the parent's Rigidbody disabled";
  body.SetEnabled(true);
  Steps(3);
  thing.SetParent(nullptr);
  Steps(1);
  EXPECT_EQ(world.triggerContactCount(), 0u) << "moved out from under it";
  thing.SetParent(&cart);
  Steps(1);
  EXPECT_EQ(world.triggerContactCount(), 1u) << "moved under it again";
}

// A capsule (radius 0.3, 1.8 m tall, kinematic) a centimetre inside or outside a trigger's surface,
// on each side and turned: overlaps are decided by the shapes, not their bounding boxes.
struct SurfaceCase {
  const char* name;
  char trigger;  // 'b': a 2 x 2 x 2 box; 's': a sphere of radius 1; 'c': a capsule like the passenger's
  glm::vec3 position;
  glm::vec3 eulerDegrees;  // of the passenger
  bool touches;
  friend void PrintTo(const SurfaceCase& c, std::ostream* os) { *os << c.name; }
};

class PhysicsTriggerSurfaceTest : public PhysicsTest, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(PhysicsTriggerSurfaceTest, ACentimetreDecides) {
  const SurfaceCase& c = GetParam();
  SceneObject& zone = Make("Zone");
  if (c.trigger == 'b') Box(zone, {2, 2, 2}, true);
  if (c.trigger == 's') Sphere(zone, 1.0f, true);
  if (c.trigger == 'c') Capsule(zone, 0.3f, 1.8f).isTrigger = true;
  SceneObject& passenger = Make("Passenger", c.position);
  passenger.transform().SetEulerAngles(c.eulerDegrees);
  Capsule(passenger, 0.3f, 1.8f);
  Body(passenger, true);
  Steps(1);
  EXPECT_EQ(world.triggerContactCount(), c.touches ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, PhysicsTriggerSurfaceTest,
                         ::testing::Values(SurfaceCase{"BoxSideInside", 'b', {1.29f, 0, 0}, {0, 0, 0}, true},
                                           SurfaceCase{"BoxSideOutside", 'b', {1.31f, 0, 0}, {0, 0, 0}, false},
                                           SurfaceCase{"BoxTopInside", 'b', {0, 1.89f, 0}, {0, 0, 0}, true},
                                           SurfaceCase{"BoxTopOutside", 'b', {0, 1.91f, 0}, {0, 0, 0}, false},
                                           SurfaceCase{"BoxLyingInside", 'b', {0, 1.29f, 0.5f}, {90, 0, 0}, true},
                                           SurfaceCase{"BoxLyingOutside", 'b', {0, 1.31f, 0.5f}, {90, 0, 0}, false},
                                           SurfaceCase{"BoxDeepInside", 'b', {0.2f, 0, 0}, {0, 0, 0}, true},
                                           SurfaceCase{"SphereInside", 's', {1.29f, 0, 0}, {0, 0, 0}, true},
                                           SurfaceCase{"SphereOutside", 's', {1.31f, 0, 0}, {0, 0, 0}, false},
                                           SurfaceCase{"SphereCapInside", 's', {0, 1.89f, 0}, {0, 0, 0}, true},
                                           SurfaceCase{"SphereCapOutside", 's', {0, 1.91f, 0}, {0, 0, 0}, false},
                                           SurfaceCase{"CapsuleSideInside", 'c', {0.59f, 0.5f, 0}, {0, 0, 0}, true},
                                           SurfaceCase{"CapsuleSideOutside", 'c', {0.61f, 0.5f, 0}, {0, 0, 0}, false},
                                           SurfaceCase{"CapsuleCrossedInside", 'c', {0.59f, 0, 0}, {90, 0, 0}, true},
                                           SurfaceCase{"CapsuleCrossedOutside", 'c', {0.61f, 0, 0}, {90, 0, 0}, false},
                                           SurfaceCase{"CapsuleSame", 'c', {0, 0, 0}, {0, 0, 0}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ChildCollidersMoveWithTheirParentsBodyAndIgnoreIt) {
  SceneObject& porter = Make("Porter");
  Capsule(porter, 0.3f, 1.8f);
  Body(porter, true);
  SceneObject& reach = Child(porter, "Reach");
  // Reaches to x = 1, just past the desk's near face at 0.95.
  Sphere(reach, 1.0f, true);  // overlaps the porter's own capsule
  Log(reach, "Reach");
  SceneObject& desk = Make("Desk", {1.2f, 0, 0});
  Box(desk, {0.5f, 1, 1});  // no body: only the porter's Rigidbody lets the reach see it

  SceneObject& trolley = Make("Trolley", {5, 5, 0});
  Box(trolley, {1, 1, 1});
  Body(trolley);
  // Shares the trolley's body although it sits on a child; treated as separate, the overlapping
  // boxes would push each other apart.
  Box(Child(trolley, "Handle"), {0.2f, 2, 0.2f});  // overlaps the trolley's own box
  Steps(25);

  EXPECT_THAT(journal, ::testing::Contains("1 Reach.Enter(Desk)"));
  // The reach surrounds the porter's capsule from the start, so a missing exclusion would show up
  // as an entry naming the porter.
  for (const auto& line : journal) EXPECT_EQ(line.find("Porter"), std::string::npos) << line;
  EXPECT_NEAR(trolley.transform().position().x, 5.0f, 1e-4f) << "not pushed by its own handle";
  // 25 steps are 0.5 s, a fall of about 1.23 m.
  EXPECT_NEAR(trolley.transform().position().y, 5.0f - 0.5f * 9.81f * 0.25f, 0.1f) << "free fall for 0.5 s";
}

TEST_F(PhysicsTest, FallingDynamicBodySetsOffATriggerOnTheWay) {
  SceneObject& zone = Make("Zone", {0, 5, 0});
  Box(zone, {4, 1, 4}, true);
  Log(zone, "Zone");
  SceneObject& ball = Make("Ball", {0, 8, 0});
  Sphere(ball, 0.25f);
  Body(ball);
  // 1.2 s of free fall is about 7 m, enough to cross the zone between y = 5.5 and 4.5 and end near
  // y = 1.
  Steps(60);
  // Stay entries and frame numbers depend on the falling speed, so both are stripped: "40
  // Zone.Enter(Ball)" becomes "Zone.Enter(Ball)".
  Journal events;
  for (const auto& line : journal)
    if (line.find("Stay") == std::string::npos) events.push_back(line.substr(line.find(' ') + 1));
  EXPECT_THAT(events, ElementsAre("Zone.Enter(Ball)", "Zone.Exit(Ball)"));
  EXPECT_LT(ball.transform().position().y, 3.0f) << "a trigger stops nothing";
}

}  // namespace
}  // namespace enginetest
