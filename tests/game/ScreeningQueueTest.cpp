/*
 * Exercises passengers and the line they stand in, from a single walker's stop point up to
 * verdicts that send the head of the line away. The walker tests stage one passenger and follow it
 * along a route; the spawn tests run the creation chain, in which the queue makes passengers from
 * templates two seconds apart and gives each its place. The verdict and line tests then act on the
 * resulting Characters list, whose first entry is the head. Log captures, opened before the step
 * of interest, count the complaints it causes.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "ScreeningFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace gametest {
namespace {

using engine::SceneObject;
using game::WaypointsManager;
using game::WaypointsSystem;

// Element 0 is the route's root and element n its child n - 1, the numbering the walker's points
// use on a flat route; a nested point is not reached.
glm::vec3 PointOf(const SceneObject& route, int element) {
  return element == 0 ? route.transform().position()
                      : route.child(static_cast<std::size_t>(element - 1))->transform().position();
}

// ---- stop points: a passenger at queue position p on a route of L elements stops at max(1, L - 1 - p)

struct StopCase {
  int length;  // route elements, root included
  int position;
};

class ScreeningStopPointTest : public ScreeningTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ScreeningStopPointTest, StandsAtItsPlaceInTheLine) {
  const auto [length, position] = GetParam();
  SceneObject& travel = Route("travel", Line(length - 1));
  WaypointsSystem& walker = StagedPassenger("P", position);
  LoadStaged();
  ASSERT_TRUE(RunUntil([&] { return !walker.start; }));
  // For length 6 and position 1 this is 6 - 1 - 1 = 4, at x = 8; position 9 would give -4 and is
  // held at 1.
  const int expected = std::max(1, length - 1 - position);
  EXPECT_LT(glm::distance(walker.transform().position(), PointOf(travel, expected)), 1e-4f);
  EXPECT_TRUE(Idle(walker.sceneObject()));
  RunFor(1);  // stays put
  EXPECT_LT(glm::distance(walker.transform().position(), PointOf(travel, expected)), 1e-4f);
}

// With length 6, position 4 reaches element 1 exactly and position 9 falls below it; lengths 2 and
// 3 try the same floor on the shortest routes. The generated names, such as L6_p1, keep to
// characters gtest accepts.
INSTANTIATE_TEST_SUITE_P(RouteAndPosition, ScreeningStopPointTest,
                         ::testing::Values(StopCase{6, 0}, StopCase{6, 1}, StopCase{6, 3}, StopCase{6, 4},
                                           StopCase{6, 9}, StopCase{2, 0}, StopCase{3, 0}, StopCase{3, 1}),
                         [](const auto& info) {
                           return "L" + std::to_string(info.param.length) + "_p" + std::to_string(info.param.position);
                         });

using ScreeningWalkerTest = ScreeningTest;

TEST_F(ScreeningWalkerTest, WalksAtItsSpeedAndFacesThePoint) {
  Route("travel", {{10, 0, 0}});
  WaypointsSystem& walker = StagedPassenger("P", 0);
  walker.speed = 3;
  LoadStaged();
  Frames(1);
  // 3 m/s for one frame of 1/60 s is 0.05 m, so walking begins within the first frame.
  EXPECT_NEAR(walker.transform().position().x, 3 * kFrame, 1e-5f);
  EXPECT_FALSE(Idle(walker.sceneObject()));
  EXPECT_NEAR(walker.transform().forward().x, 1, 1e-4f);
  engine.time().timeScale = 0;  // frozen with game time
  Frames(10);
  EXPECT_NEAR(walker.transform().position().x, 3 * kFrame, 1e-5f);
}

// Walking straight at a point the passenger keeps the way it faced; whatever else moves or turns
// it, or the point, it faces the point it walks to in every frame, to the end of a zigzag route.
TEST_F(ScreeningWalkerTest, FacesItsPointEveryFrameWhateverElseMovesOrTurnsIt) {
  struct Case {
    const char* what;
    std::function<void(WaypointsSystem&, SceneObject& route, SceneObject& carrier)> disturb;
  };
  const std::vector<Case> cases = {
      {"undisturbed", [](WaypointsSystem&, SceneObject&, SceneObject&) {}},
      {"moved aside",
       [](WaypointsSystem& w, SceneObject&, SceneObject&) {
         w.transform().SetPosition(w.transform().position() + glm::vec3(0, 0, 1.5f));
       }},
      {"turned away",
       [](WaypointsSystem& w, SceneObject&, SceneObject&) {
         w.transform().SetLocalEulerAngles({0, 200, 0});
       }},
      {"its point moved", [](WaypointsSystem&, SceneObject& route,
                             SceneObject&) { route.child(0)->transform().localPosition += glm::vec3(-2, 0, 1); }},
      {"carried by a turned parent",
       [](WaypointsSystem& w, SceneObject&, SceneObject& carrier) { w.sceneObject().SetParent(&carrier); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SceneObject& route = Route("zigzag", {{3, 0, 4}, {-2, 0, 9}, {5, 0, 6}, {5.5f, 0, -1}});
    SceneObject& carrier = Make("Carrier");
    carrier.transform().localPosition = {1, 0, -2};
    carrier.transform().SetLocalEulerAngles({0, 30, 0});
    WaypointsSystem& walker = StagedPassenger("P", 0);
    walker.start = false;
    walker.speed = 2;
    LoadStaged();
    Frames(1);
    walker.Waypoints = &route;
    walker.WayPointsUpdate();
    // The route is about 27 m, some 800 frames at 2 m/s, so 2000 ends the loop for a walker that
    // does not arrive.
    for (int frame = 0; walker.start && frame < 2000; ++frame) {
      // Ten frames in, the walker is about 0.33 m into the 5 m first leg, so the disturbance hits
      // while point 1 is still the goal.
      if (frame == 10) c.disturb(walker, route, carrier);
      Frames(1);
      if (!walker.start) break;
      const glm::vec3 goal = walker.points[static_cast<std::size_t>(walker.count)]->transform().position();
      const glm::vec3 towards = goal - walker.transform().position();
      // This close the direction is mostly rounding, and a zero vector cannot be normalized.
      if (glm::length(towards) < 1e-3f) continue;
      // The limit allows less than 0.1 degree of error.
      ASSERT_GT(glm::dot(walker.transform().forward(), glm::normalize(towards)), 1 - 1e-6f)
          << "frame " << frame << ", walking to point " << walker.count;
    }
    EXPECT_FALSE(walker.start);
    EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(5.5f, 0, -1)), walker.accuracy);
  }
}

TEST_F(ScreeningWalkerTest, AQueueAdvanceMovesAStandingPassengerOnePointUp) {
  SceneObject& travel = Route("travel", Line(5));
  WaypointsSystem& walker = StagedPassenger("P", 2);
  LoadStaged();
  ASSERT_TRUE(RunUntil([&] { return !walker.start; }));
  EXPECT_LT(glm::distance(walker.transform().position(), PointOf(travel, 3)), 1e-4f);
  // The new place is set first and MoveQueue walks to it: on six elements, position 2 is element 3
  // and position 1 is element 4.
  walker.position -= 1;
  walker.MoveQueue();
  EXPECT_FALSE(Idle(walker.sceneObject()));
  ASSERT_TRUE(RunUntil([&] { return !walker.start; }));
  EXPECT_LT(glm::distance(walker.transform().position(), PointOf(travel, 4)), 1e-4f);
}

TEST_F(ScreeningWalkerTest, AnAdvancePastTheHeadStaysAtTheLastPointWithOneLogLine) {
  SceneObject& travel = Route("travel", Line(3));
  WaypointsSystem& walker = StagedPassenger("P", 0);
  LoadStaged();
  ASSERT_TRUE(RunUntil([&] { return !walker.start; }));
  engine::LogCapture log;
  // On four elements position 0 is element 3, the last; -1 would be element 4, which does not
  // exist.
  walker.position = -1;
  walker.MoveQueue();
  RunFor(1);
  EXPECT_FALSE(walker.start);
  EXPECT_TRUE(Idle(walker.sceneObject()));
  EXPECT_LT(glm::distance(walker.transform().position(), PointOf(travel, 3)), 1e-4f);
  EXPECT_EQ(log.Count("WaypointsSystem on 'P': queue position -1"), 1) << ::testing::PrintToString(log.Lines());
}

TEST_F(ScreeningWalkerTest, WithoutATravelRouteItStandsAndSaysSo) {
  engine::LogCapture log;
  WaypointsSystem& walker = StagedPassenger("P", 0, {1, 0, 1});
  LoadStaged();
  RunFor(0.5);
  EXPECT_FALSE(walker.start);
  EXPECT_EQ(walker.transform().position(), glm::vec3(1, 0, 1));
  EXPECT_EQ(log.Count("no object tagged \"travel\""), 1);
}

TEST_F(ScreeningWalkerTest, ARouteSkipsInactivePointsAndWalksDepthFirst) {
  SceneObject& scan = Route("scan", {{2, 0, 0}, {4, 0, 0}});
  auto nested = std::make_unique<SceneObject>(engine, "Nested");
  nested->transform().localPosition = {0, 0, 3};  // below scan1: world (2, 0, 3)
  engine.Adopt(std::move(nested), scan.child(0));
  scan.child(1)->SetActive(false);
  WaypointsSystem& walker = StagedPassenger("P", 0);
  walker.start = false;
  LoadStaged();
  Frames(1);  // set-up first: it takes the (missing) travel route
  walker.Waypoints = &scan;
  walker.WayPointsUpdate();
  // Three entries: the root, scan1 and the point nested below it; the inactive scan2 is left out.
  ASSERT_EQ(walker.points.size(), 3u);
  EXPECT_EQ(walker.points[1].Get(), scan.child(0));
  EXPECT_EQ(walker.points[2].Get()->name(), "Nested");
  ASSERT_TRUE(RunUntil([&] { return !walker.start; }));
  EXPECT_LT(glm::distance(walker.transform().position(), glm::vec3(2, 0, 3)), 1e-4f);
}

// ---- creation chain

class ScreeningSpawnTest : public ScreeningTest {
 protected:
  // The route is in place before loading, and so before the first passenger looks for it.
  void SetUp() override {
    Route("travel", Line(8));
    queue = &Queue();
    LoadStaged();
  }
  WaypointsManager* queue = nullptr;
};

TEST_F(ScreeningSpawnTest, AlternatesSpawnPointsAndDrawsTheFourTemplatesEvenly) {
  engine.random().Seed(11);
  // A second generator with the same seed predicts the queue's choice. This works as long as Spawn
  // takes one Range(1, 5) draw per passenger and nothing else draws from the engine's generator in
  // between.
  engine::Random reference(11);
  const char* byDraw[] = {"", "Male", "Female", "Female2", "Male2"};
  std::vector<int> seen(5, 0);
  queue->count = 1;
  for (int i = 0; i < 400; ++i) {
    const int draw = reference.Range(1, 5);
    ASSERT_GE(draw, 1);
    ASSERT_LE(draw, 4);
    ++seen[static_cast<std::size_t>(draw)];
    queue->Spawn();
    SceneObject& made = queue->Characters.back()->sceneObject();
    ASSERT_EQ(made.name(), std::string(byDraw[draw]) + "(Clone)") << "creation " << i;
    SceneObject* expectedPoint = (i % 2 == 0 ? queue->position1 : queue->position2).Get();
    ASSERT_EQ(queue->pos.Get(), expectedPoint) << "creation " << i;
    ASSERT_EQ(made.transform().position(), expectedPoint->transform().position());
    ASSERT_EQ(made.transform().rotation(), glm::quat(1, 0, 0, 0));
    ASSERT_EQ(made.parent(), nullptr);
    ASSERT_EQ(queue->Characters.back()->position, i);
  }
  // 400 creations over four templates average 100 each, and the fixed seed makes the outcome
  // repeatable. The margin of 30 is about three and a half standard deviations.
  for (int draw = 1; draw <= 4; ++draw) EXPECT_NEAR(seen[static_cast<std::size_t>(draw)], 100, 30) << "draw " << draw;
  EXPECT_EQ(queue->Number, 400);
}

TEST_F(ScreeningSpawnTest, GivesEachPassengerTheFlagsOfItsCreationIndex) {
  queue->Suspicious = {false, true, true};
  queue->Drops = {true, false};
  queue->count = 1;
  engine::LogCapture log;
  for (int i = 0; i < 3; ++i) queue->Spawn();
  ASSERT_EQ(queue->Characters.size(), 3u);
  std::vector<std::pair<bool, bool>> flags;
  for (auto& c : queue->Characters) flags.emplace_back(c->Suspicious, c->drop);
  EXPECT_THAT(flags, ::testing::ElementsAre(std::pair{false, true}, std::pair{true, false}, std::pair{true, false}));
  // The third has no Drops entry: false, and one line says so.
  EXPECT_EQ(log.Count("no entry for passenger"), 1);
  EXPECT_TRUE(log.Contains("no entry for passenger 2"));
}

TEST_F(ScreeningSpawnTest, AMissingTemplateCreatesNothingButTheChainGoesOn) {
  // Only draw 1, the template "Male", is left; draws 2 to 4 meet a null prefab.
  queue->female_Prefab = nullptr;
  queue->female_Prefab2 = nullptr;
  queue->male_Prefab2 = nullptr;
  engine.random().Seed(3);
  engine::LogCapture log;
  queue->count = 6;
  queue->Begin();
  // Six turns come at 0, 2 and so on up to 10 s, and count reaches 0 when the last wait ends at 12
  // s.
  RunFor(12.1);
  EXPECT_EQ(queue->count, 0);
  const int made = queue->Number;
  EXPECT_EQ(static_cast<int>(queue->Characters.size()), made);
  EXPECT_EQ(log.Count("is not created"), 6 - made);
  // Guards the test itself: the seed must have hit at least one missing template.
  EXPECT_GT(6 - made, 0);
}

// Pairs the count the chain starts with and the passengers that come of it; zero and below create
// none.
struct ChainCase {
  int count;
  int created;
};

class ScreeningChainTest : public ScreeningSpawnTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ScreeningChainTest, CreatesOnePassengerEveryTwoSecondsFromBegin) {
  const auto [count, created] = GetParam();
  queue->count = count;
  std::vector<double> times;
  queue->Begin();
  // The first passenger is made inside Begin, before a frame runs, so the loop below would miss
  // it.
  if (queue->Number > 0) times.push_back(Now());
  int seen = queue->Number;
  // Runs one second past the end of the last wait, so a surplus passenger made at 2 * count
  // seconds would be recorded.
  while (Now() < 2.0 * std::max(count, 1) + 1) {
    engine.Step(kFrame);
    if (queue->Number != seen) {
      seen = queue->Number;
      times.push_back(Now());
    }
    // The last passenger is made at 2 * (count - 1) s, but count drops to 0 only when the wait
    // after it ends. With count 4 that passenger comes at 6 s, count still reads 1 around 7.9 s
    // and reads 0 after 8 s.
    if (count > 0 && Now() > 2.0 * count - 0.1 && Now() < 2.0 * count - 0.05) {
      EXPECT_EQ(queue->count, 1);
    }
  }
  ASSERT_EQ(static_cast<int>(times.size()), created);
  for (int k = 0; k < created; ++k)
    EXPECT_NEAR(times[static_cast<std::size_t>(k)], 2.0 * k, kFrame + 1e-6) << "passenger " << k;
  // A chain that creates nothing leaves count as it was, -1 included.
  EXPECT_EQ(queue->count, count > 0 ? 0 : count);
}

INSTANTIATE_TEST_SUITE_P(Counts, ScreeningChainTest,
                         ::testing::Values(ChainCase{-1, 0}, ChainCase{0, 0}, ChainCase{1, 1}, ChainCase{4, 4}),
                         [](const auto& info) {
                           // gtest names allow no minus sign, so -1 becomes countMinus1.
                           return "count" + std::string(info.param.count < 0 ? "Minus" : "") +
                                  std::to_string(std::abs(info.param.count));
                         });

TEST_F(ScreeningSpawnTest, TheChainStopsForGoodWhenItsObjectIsDisabled) {
  queue->count = 5;
  queue->Begin();
  RunFor(2.1);
  // Passengers came at 0 s and 2 s. The 6 s after re-enabling would fit the other three if the
  // chain resumed.
  EXPECT_EQ(queue->Number, 2);
  queue->sceneObject().SetActive(false);
  RunFor(6);
  queue->sceneObject().SetActive(true);
  RunFor(6);
  EXPECT_EQ(queue->Number, 2);
}

TEST_F(ScreeningSpawnTest, PassengersFormTheLineAndAdvanceOnePointPerUpdateWalk) {
  SceneObject* travel = engine.FindWithTag("travel");
  queue->count = 3;
  queue->Begin();
  RunFor(12);
  ASSERT_EQ(queue->Characters.size(), 3u);
  auto standsAt = [&](int index, int element) {
    const WaypointsSystem& w = *queue->Characters[static_cast<std::size_t>(index)].Get();
    return !w.start && glm::distance(w.transform().position(), PointOf(*travel, element)) < 1e-4f;
  };
  EXPECT_TRUE(standsAt(0, 8));
  EXPECT_TRUE(standsAt(1, 7));
  EXPECT_TRUE(standsAt(2, 6));
  queue->RemoveCharacter();  // the head leaves the line (it stays where it is), the rest move up
  ASSERT_EQ(queue->Characters.size(), 2u);
  EXPECT_EQ(queue->Characters[0]->position, 0);
  EXPECT_EQ(queue->Characters[1]->position, 1);
  RunFor(3);
  // The list has shifted, so index 0 is now the former second passenger, which has walked from
  // element 7 to element 8.
  EXPECT_TRUE(standsAt(0, 8));
  EXPECT_TRUE(standsAt(1, 7));
}

// ---- verdicts

struct VerdictCase {
  const char* name;
  void (WaypointsManager::*verdict)();
  const char* tag;
  // Scan keeps the head in Characters; the other three verdicts take it out.
  bool staysInLine;
};

class ScreeningVerdictRouteTest : public ScreeningTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(ScreeningVerdictRouteTest, SendsTheHeadDownItsRouteWithoutMovingTheLine) {
  const VerdictCase& c = GetParam();
  Route("travel", Line(4));
  // The verdict's own route lies at z = 10 and the other three at z = 20, so the end point shows
  // which one was walked.
  for (const char* tag : {"scan", "pass", "sus", "fail"})
    Route(tag, Line(3, tag == std::string(c.tag) ? 10.0f : 20.0f));
  WaypointsManager& queue = Queue();
  LoadStaged();
  queue.count = 2;
  queue.Begin();
  // The second passenger is made at 2 s; by 8 s both are standing.
  RunFor(8);
  // Taken before the verdict, which may remove the head from the list.
  WaypointsSystem* head = queue.Characters[0].Get();
  WaypointsSystem* second = queue.Characters[1].Get();
  (queue.*c.verdict)();
  SceneObject* route = engine.FindWithTag(c.tag);
  EXPECT_EQ(head->Waypoints.Get(), route);
  EXPECT_EQ(head->points.size(), 4u);
  EXPECT_EQ(head->count, 1);
  EXPECT_TRUE(head->start);
  EXPECT_FALSE(Idle(head->sceneObject()));
  EXPECT_EQ(queue.Characters.size(), c.staysInLine ? 2u : 1u);
  EXPECT_EQ(queue.Characters.front().Get(), c.staysInLine ? head : second);
  // The verdict leaves the line as it stands: the second passenger keeps position 1 and does not
  // walk, even where it is now first in the list.
  EXPECT_EQ(second->position, 1);
  EXPECT_FALSE(second->start);
  ASSERT_TRUE(RunUntil([&] { return !head->start; }));
  EXPECT_LT(glm::distance(head->transform().position(), glm::vec3(6, 0, 10)), 1e-4f);  // the last point
}

INSTANTIATE_TEST_SUITE_P(Verdicts, ScreeningVerdictRouteTest,
                         ::testing::Values(VerdictCase{"Scan", &WaypointsManager::Scan, "scan", true},
                                           VerdictCase{"Pass", &WaypointsManager::Pass, "pass", false},
                                           VerdictCase{"ScanPass", &WaypointsManager::ScanPass, "sus", false},
                                           VerdictCase{"Investigate", &WaypointsManager::Investigate, "fail", false}),
                         [](const auto& info) { return std::string(info.param.name); });

using ScreeningLineTest = ScreeningTest;

TEST_F(ScreeningLineTest, OperationsOnAnEmptyLineDoNothing) {
  // The five routes are present, so a missing route cannot be the reason that nothing happens.
  for (const char* tag : {"travel", "scan", "pass", "sus", "fail"}) Route(tag, Line(2));
  WaypointsManager& queue = Queue();
  LoadStaged();
  engine::LogCapture log;
  for (auto op : {&WaypointsManager::Scan, &WaypointsManager::Pass, &WaypointsManager::ScanPass,
                  &WaypointsManager::Investigate, &WaypointsManager::RemoveCharacter, &WaypointsManager::UpdateWalk})
    (queue.*op)();
  EXPECT_TRUE(queue.Characters.empty());
  EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Lines());
}

TEST_F(ScreeningLineTest, AVerdictWithoutItsRouteKeepsTheHeadInLineAndSaysSo) {
  Route("travel", Line(3));
  WaypointsManager& queue = Queue();
  LoadStaged();
  queue.count = 1;
  queue.Begin();
  RunFor(3);
  engine::LogCapture log;
  queue.Pass();
  ASSERT_EQ(queue.Characters.size(), 1u);
  EXPECT_EQ(queue.Characters[0]->Waypoints.Get(), engine.FindWithTag("travel"));
  EXPECT_EQ(log.Count("no object tagged \"pass\""), 1);
}

TEST_F(ScreeningLineTest, APassengerDestroyedInTheLineIsDroppedFromIt) {
  Route("travel", Line(4));
  Route("pass", Line(2, 5));
  WaypointsManager& queue = Queue();
  LoadStaged();
  queue.count = 2;
  queue.Begin();
  RunFor(3);
  WaypointsSystem* second = queue.Characters[1].Get();
  // The list entry stays behind when its passenger is destroyed; Pass drops it, logs that once and
  // sends the next living passenger, which empties the list of two.
  engine.Destroy(&queue.Characters[0]->sceneObject());
  Frames(1);
  engine::LogCapture log;
  queue.Pass();
  EXPECT_EQ(second->Waypoints.Get(), engine.FindWithTag("pass"));
  EXPECT_TRUE(queue.Characters.empty());
  EXPECT_EQ(log.Count("destroyed while still in the line"), 1);
}

TEST_F(ScreeningLineTest, ReducersReachTheTalliesOnTheTaskObject) {
  SceneObject& holder = Make("Tallies");
  holder.SetTag("task");
  auto* tasks = holder.AddComponent<game::Tasks>();
  tasks->count = 2;
  tasks->tries = 3;
  WaypointsManager& queue = Queue();
  LoadStaged();
  Frames(1);
  // The test gives the queue no pointer to the tallies; it reaches them through the tag "task".
  queue.ChanceReducer();
  queue.PeopleReducer();
  EXPECT_EQ(tasks->tries, 2);
  EXPECT_EQ(tasks->current_people, 1);
}

TEST_F(ScreeningLineTest, ReducersWithoutATaskObjectSaySo) {
  WaypointsManager& queue = Queue();
  SceneObject& other = Make("Untallied");
  other.SetTag("task");
  LoadStaged();
  engine::LogCapture log;
  queue.PeopleReducer();
  EXPECT_EQ(log.Count("'Untallied' (tagged \"task\") has no Tasks"), 1);
  // An inactive object is not found by its tag, so the complaint changes from a missing Tasks to a
  // missing object.
  other.SetActive(false);
  queue.ChanceReducer();
  EXPECT_EQ(log.Count("ChanceReducer finds no object tagged \"task\""), 1);
}

}  // namespace
}  // namespace gametest
