/*
 * Drives one police officer, or two under alternating shifts, along a patrol route and checks
 * where he stands, which way he faces and which animation flags are set. A walk begins with
 * ActivePolice, goes to point 1, breaks off for a pause at the spot, continues from there through
 * the remaining points and ends with a jump home. Officer builds that scene for a given number of
 * points and is followed by LoadStaged and a frame, which let him read his home position and route
 * before he is called.
 */
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "ScreeningFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace gametest {
namespace {

using engine::SceneObject;
using game::WaypointsPolice;

bool Facing(const engine::Transform& t, float yawDegrees) {
  const glm::quat want = engine::Transform::FromEuler({0, yawDegrees, 0});
  // A quaternion and its negative are the same rotation, hence the absolute value. The dot product
  // is the cosine of half the angle between the two, so the limit allows about half a degree.
  return std::abs(glm::dot(t.localRotation, want)) > 1 - 1e-5f;
}

class ScreeningOfficerTest : public ScreeningTest {
 protected:
  // An officer at home (0, 0, -5) with a route of `routePoints` points and the pause spot.
  WaypointsPolice& Officer(int routePoints) {
    SceneObject& route = Route("patrol", Line(routePoints));
    SceneObject& spot = Make("ButtonSpot");
    spot.transform().localPosition = {3, 0, 4};
    SceneObject& body = Make("Officer");
    body.transform().localPosition = {0, 0, -5};
    body.AddComponent<engine::Animator>()->controller = kController;
    officer = body.AddComponent<WaypointsPolice>();
    officer->speed = 10;
    officer->Waypoints = &route;
    officer->position2 = &spot;
    return *officer;
  }
  glm::vec3 Where() const { return officer->transform().position(); }
  bool Walk() const { return Param(officer->sceneObject(), "walk"); }
  bool Button() const { return Param(officer->sceneObject(), "button"); }

  // Frame by frame, the moments the officer's animation flags change or he jumps, from now.
  std::vector<std::string> RecordWalk(double seconds) {
    std::vector<std::string> events;
    const double from = Now();
    // The flags are sampled before the first step, so a walk flag already set by ActivePolice is
    // not reported as an event.
    bool walk = Walk(), button = Button();
    glm::vec3 last = Where();
    while (Now() - from < seconds) {
      engine.Step(kFrame);
      // Times are tenths of a second since the recording began, rounded: 0.54 s is written as "5".
      const auto at = [&] { return std::to_string(static_cast<int>((Now() - from) * 10 + 0.5)); };
      if (Walk() != walk) events.push_back(at() + (Walk() ? " walk" : " stop"));
      if (Button() != button) events.push_back(at() + (Button() ? " button" : " unbutton"));
      // At 10 m/s a frame covers about 0.17 m, so a step of more than 1 m can only be a jump.
      if (glm::distance(Where(), last) > 1.0f) events.push_back(at() + " jump");
      walk = Walk();
      button = Button();
      last = Where();
    }
    return events;
  }

  WaypointsPolice* officer = nullptr;
};

TEST_F(ScreeningOfficerTest, WalksToPointOnePausesAtTheSpotWalksOnAndJumpsHome) {
  WaypointsPolice& p = Officer(4);
  LoadStaged();
  Frames(1);
  EXPECT_EQ(p.position1, glm::vec3(0, 0, -5));
  // Four points plus the route's root.
  ASSERT_EQ(p.points.size(), 5u);
  p.ActivePolice();
  EXPECT_TRUE(Walk());
  // Home to point 1 (2, 0, 0): 5.4 m at 10 m/s.
  ASSERT_TRUE(RunUntil([&] { return Button(); }, 2));
  EXPECT_NEAR(Now(), 0.55, 0.05);
  EXPECT_EQ(Where(), glm::vec3(3, 0, 4));
  EXPECT_TRUE(Facing(p.transform(), -176));
  EXPECT_FALSE(p.start);
  EXPECT_EQ(p.count, 2);
  // Together with the 0.1 s limit below, this puts the length of the pause at about 1.5 s.
  RunFor(1.45);
  EXPECT_EQ(Where(), glm::vec3(3, 0, 4));
  ASSERT_TRUE(RunUntil([&] { return !Button(); }, 0.1));
  EXPECT_TRUE(p.start);
  Frames(2);
  // He continues from the spot, not from point 1: the distance to point 2 starts at about 4.12 m
  // and shrinks.
  EXPECT_LT(glm::distance(Where(), glm::vec3(4, 0, 0)), glm::distance(glm::vec3(3, 0, 4), glm::vec3(4, 0, 0)));
  // Points 2 .. 4, then home.
  ASSERT_TRUE(RunUntil([&] { return !Walk(); }, 3));
  EXPECT_EQ(Where(), glm::vec3(0, 0, -5));
  EXPECT_TRUE(Facing(p.transform(), -168));
  EXPECT_FALSE(p.start);
  EXPECT_EQ(p.count, 1);
  RunFor(1);
  EXPECT_EQ(Where(), glm::vec3(0, 0, -5));
}

TEST_F(ScreeningOfficerTest, ASecondWalkFollowsTheSameStepsAsTheFirst) {
  WaypointsPolice& p = Officer(3);
  LoadStaged();
  Frames(1);
  p.ActivePolice();
  const std::vector<std::string> first = RecordWalk(4);
  // Tenths of a second: 5.4 m to point 1, 1.5 s of button, 6.1 m more through points 2 and 3.
  EXPECT_THAT(first, ::testing::ElementsAre("5 button", "5 jump", "20 unbutton", "26 stop", "26 jump"));
  p.ActivePolice();
  // The records match because the first walk ended at home with count back at 1 and the flags
  // cleared, and because times are counted from each call.
  EXPECT_EQ(RecordWalk(4), first);
}

TEST_F(ScreeningOfficerTest, ActivePoliceDuringThePauseWalksOnAtOnceWithButtonStillSet) {
  // Eight points keep him walking past the end of the pause: from the spot he has about 16.1 m to
  // go, 1.6 s at 10 m/s, while about 1 s of the pause is left.
  WaypointsPolice& p = Officer(8);
  LoadStaged();
  Frames(1);
  p.ActivePolice();
  ASSERT_TRUE(RunUntil([&] { return Button(); }, 2));
  RunFor(0.5);
  p.ActivePolice();
  Frames(1);
  EXPECT_NE(Where(), glm::vec3(3, 0, 4));
  EXPECT_TRUE(Button());
  ASSERT_TRUE(RunUntil([&] { return !Button(); }, 1.1));
  EXPECT_TRUE(Walk());
  ASSERT_TRUE(RunUntil([&] { return !Walk(); }, 3));
  EXPECT_EQ(Where(), glm::vec3(0, 0, -5));
}

TEST_F(ScreeningOfficerTest, ActivePoliceWhileWalkingChangesNothing) {
  WaypointsPolice& p = Officer(4);
  LoadStaged();
  Frames(1);
  p.ActivePolice();
  // Ten frames cover about 1.7 m of the 5.4 m to point 1, so the second call comes in mid-leg.
  Frames(10);
  const glm::vec3 before = Where();
  const int count = p.count;
  p.ActivePolice();
  EXPECT_EQ(Where(), before);
  EXPECT_EQ(p.count, count);
  EXPECT_TRUE(p.start);
  EXPECT_TRUE(Walk());
}

TEST_F(ScreeningOfficerTest, TimeScaleZeroFreezesHimAndThePause) {
  WaypointsPolice& p = Officer(4);
  LoadStaged();
  Frames(1);
  p.ActivePolice();
  ASSERT_TRUE(RunUntil([&] { return Button(); }, 2));
  engine.time().timeScale = 0;
  // Three unscaled seconds, twice the length of the pause, and the button still does not clear.
  RunFor(3);
  EXPECT_TRUE(Button());
  EXPECT_FALSE(p.start);
  engine.time().timeScale = 1;
  ASSERT_TRUE(RunUntil([&] { return !Button(); }, 1.6));
}

TEST_F(ScreeningOfficerTest, ARouteTooShortForAWalkKeepsHimHomeAndSaysSo) {
  // One point makes two elements with the root, which leaves no point 2 to walk on to after the
  // pause.
  WaypointsPolice& p = Officer(1);
  LoadStaged();
  Frames(1);
  engine::LogCapture log;
  p.ActivePolice();
  RunFor(2);
  EXPECT_FALSE(Walk());
  EXPECT_EQ(Where(), glm::vec3(0, 0, -5));
  EXPECT_EQ(log.Count("WaypointsPolice on 'Officer': the route has 2 points"), 1);
  p.start = true;  // set by content against the rules: he still stays put
  RunFor(1);
  EXPECT_EQ(Where(), glm::vec3(0, 0, -5));
  EXPECT_FALSE(p.start);
}

// Each shift has its officer under its activity, and the investigate button calls them all: only
// the officer of the shift being played walks; the others (who never started, so never read their
// routes) neither move nor complain about an empty route.
TEST_F(ScreeningOfficerTest, OnlyTheOfficerOfTheShiftBeingPlayedAnswersTheInvestigateButton) {
  SceneObject& route = Route("patrol", Line(4));
  SceneObject& spot = Make("ButtonSpot");
  spot.transform().localPosition = {3, 0, 4};
  SceneObject* shifts[2] = {};
  WaypointsPolice* officers[2] = {};
  for (int k = 0; k < 2; ++k) {
    shifts[k] = &Make("Shift" + std::to_string(k));
    auto body = std::make_unique<SceneObject>(engine, "Officer");
    body->transform().localPosition = {0, 0, -5};
    body->AddComponent<engine::Animator>()->controller = kController;
    officers[k] = body->AddComponent<WaypointsPolice>();
    officers[k]->speed = 10;
    officers[k]->Waypoints = &route;
    officers[k]->position2 = &spot;
    engine.Adopt(std::move(body), shifts[k]);
  }
  shifts[1]->SetActive(false);
  LoadStaged();
  Frames(1);
  const auto investigate = [&] {
    for (WaypointsPolice* o : officers) o->ActivePolice();
  };
  const auto walking = [&](int k) { return Param(officers[k]->sceneObject(), "walk"); };
  // Compared exactly: the end of a walk puts him at his stored home position and not merely near
  // it.
  const auto home = [&](int k) { return officers[k]->transform().position() == glm::vec3(0, 0, -5); };

  engine::LogCapture log;
  investigate();
  EXPECT_TRUE(walking(0));
  EXPECT_FALSE(walking(1));
  EXPECT_FALSE(officers[1]->start);
  // The first officer has to be home before his shift is switched off, as later checks expect him
  // there.
  ASSERT_TRUE(RunUntil([&] { return !walking(0); }, 5));
  EXPECT_TRUE(home(1));

  // The next shift is played: its officer starts, reads his route and answers; the last one stays.
  shifts[0]->SetActive(false);
  shifts[1]->SetActive(true);
  Frames(1);
  investigate();
  EXPECT_TRUE(walking(1));
  EXPECT_FALSE(officers[0]->start);
  Frames(10);
  EXPECT_FALSE(home(1));
  EXPECT_TRUE(home(0));
  ASSERT_TRUE(RunUntil([&] { return !walking(1); }, 5));
  EXPECT_TRUE(home(1));
  EXPECT_EQ(log.Count("WaypointsPolice"), 0) << "an off-duty officer complained";
}

}  // namespace
}  // namespace gametest
