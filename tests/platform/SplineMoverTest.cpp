/*
 * Moves an object along a path of points with SplineMover and checks its position after a known
 * number of frames. The fixture builds a mover that waits for StartMove, gives it one scene object
 * per point and counts the completion events. With the straight path, the object's z is the
 * distance it has covered, so expected values are plain speed times time. The tests let one frame
 * pass before StartMove and then step the engine, changing speed, stopping or disabling in
 * between.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/EngineClasses.h"
#include "platform/core/Log.h"
#include "platform/motion/SplineMover.h"

namespace engine {
namespace {

// A hundred frames make one second, so Steps(100) at 2 m/s covers 2 m.
constexpr float kFrame = 0.01f;

class SplineMoverTest : public ::testing::Test {
 protected:
  SplineMoverTest() { RegisterEngineClasses(registry); }

  // A mover on `points`, created stopped (it starts with StartMove).
  SplineMover& Mover(const std::vector<glm::vec3>& points, SplineTiming timing, float speed) {
    SceneObject* o = engine.CreateObject("Runner");
    auto* m = o->AddComponent<SplineMover>();
    // Set before the first frame, so the move does not begin until the test has asked for it.
    m->playOnStart = false;
    m->timing = timing;
    m->speed = speed;
    for (const glm::vec3& p : points) {
      SceneObject* point = engine.CreateObject("Point");
      point->transform().SetPosition(p);
      m->points.push_back(point);
    }
    m->onComplete.AddListener([this] { ++completed; });
    return *m;
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) engine.Step(kFrame);
  }
  float Z(SplineMover& m) { return m.transform().position().z; }

  // Declared before the engine, which keeps a pointer to it, and therefore destroyed after it.
  ComponentRegistry registry;
  Engine engine{&registry};
  int completed = 0;
};

// A straight path of 10 m along +z: the curve through evenly spaced points on a line is the line.
const std::vector<glm::vec3> kLine{{0, 0, 0}, {0, 0, 2.5f}, {0, 0, 5}, {0, 0, 7.5f}, {0, 0, 10}};

// The start speed is 2 m/s, so 4 doubles the pace (2 m to 6 m in one second) and 1 halves it (6 m
// to 7 m). At 10 m/s the last 3 m take 0.3 s, well within 40 frames.
TEST_F(SplineMoverTest, SpeedBasedMovesAtItsSpeedAndAChangeRescalesByNewOverStart) {
  SplineMover& m = Mover(kLine, SplineTiming::Speed, 2);
  Steps(1);
  m.StartMove();
  Steps(100);
  EXPECT_NEAR(Z(m), 2, 1e-3);
  m.ChangeSpeed(4);  // twice the start speed: the rest goes twice as fast
  Steps(100);
  EXPECT_NEAR(Z(m), 6, 1e-3);
  m.ChangeSpeed(1);
  Steps(100);
  EXPECT_NEAR(Z(m), 7, 1e-3);
  EXPECT_GT(glm::dot(m.transform().forward(), glm::vec3(0, 0, 1)), 0.9999f);
  m.ChangeSpeed(10);
  Steps(40);
  EXPECT_NEAR(Z(m), 10, 1e-4);
  EXPECT_FALSE(m.moving());
  EXPECT_EQ(completed, 1);
  // Further frames after arrival must not raise the event again.
  Steps(10);
  EXPECT_EQ(completed, 1);
}

// 10 s for 10 m is 1 m/s, so 2 s reach 2 m. A duration of 20 gives 0.5 m/s and 1 m more in 2 s; a
// duration of 5 gives 2 m/s and 2 m more in 1 s.
TEST_F(SplineMoverTest, DurationBasedTakesItsSecondsAndAChangeRescalesByTheInverse) {
  SplineMover& m = Mover(kLine, SplineTiming::Duration, 10);  // 10 s for 10 m
  Steps(1);
  m.StartMove();
  Steps(200);
  EXPECT_NEAR(Z(m), 2, 1e-3);
  m.ChangeSpeed(20);  // twice the duration: half the pace
  Steps(200);
  EXPECT_NEAR(Z(m), 3, 1e-3);
  m.ChangeSpeed(5);
  Steps(100);
  EXPECT_NEAR(Z(m), 5, 1e-3);
}

// Half a second at 2 m/s is 1 m. Disabled frames add nothing and the move goes on from there once
// enabled, while Stop drops it for good and does not count as completion.
TEST_F(SplineMoverTest, StopEndsAtOnceAndADisabledMoverHoldsUntilEnabled) {
  SplineMover& m = Mover(kLine, SplineTiming::Speed, 2);
  Steps(1);
  m.StartMove();
  Steps(50);
  m.SetEnabled(false);
  Steps(50);
  EXPECT_NEAR(Z(m), 1, 1e-3);
  m.SetEnabled(true);
  Steps(50);
  EXPECT_NEAR(Z(m), 2, 1e-3);
  m.Stop();
  Steps(50);
  EXPECT_NEAR(Z(m), 2, 1e-3);
  EXPECT_FALSE(m.moving());
  EXPECT_EQ(completed, 0);
}

TEST_F(SplineMoverTest, TheCurvePassesThroughEveryPointAtAnEvenPace) {
  const std::vector<glm::vec3> bend{{0, 0, 0}, {4, 0, 4}, {0, 0, 8}, {4, 0, 12}};
  SplineMover& m = Mover(bend, SplineTiming::Speed, 3);
  Steps(1);
  m.StartMove();
  // Starts far too large, so the first measured distance replaces it.
  std::vector<float> nearest(bend.size(), 1e9f);
  glm::vec3 last = m.transform().position();
  float slowest = 1e9f, fastest = 0;
  while (m.moving()) {
    Steps(1);
    const glm::vec3 now = m.transform().position();
    for (std::size_t i = 0; i < bend.size(); ++i) nearest[i] = std::min(nearest[i], glm::distance(now, bend[i]));
    // The step that arrives is cut short by the end of the path, so it is left out of the pace.
    if (m.moving()) {
      slowest = std::min(slowest, glm::distance(now, last));
      fastest = std::max(fastest, glm::distance(now, last));
    }
    last = now;
  }
  // One frame covers 3 m/s * 0.01 s = 0.03 m. The first point is measured only after the first
  // step, already about that far away, so the limit lies just above one step.
  for (std::size_t i = 0; i < bend.size(); ++i) EXPECT_LT(nearest[i], 0.031f) << "point " << i;
  EXPECT_GT(m.length(), 3 * std::sqrt(32.0f));  // longer than the straight legs: it curves
  EXPECT_NEAR(slowest, 0.03f, 0.003f);
  EXPECT_NEAR(fastest, 0.03f, 0.003f);
}

TEST_F(SplineMoverTest, APathWithoutPointsWarnsOnceNamingTheObject) {
  LogCapture log;
  SplineMover& m = Mover({}, SplineTiming::Speed, 2);
  // The first frame has not run yet, so the mover still tries to play by itself; the later
  // StartMove is a second attempt, and neither it nor ChangeSpeed may add a warning.
  m.playOnStart = true;
  Steps(3);
  m.StartMove();
  m.ChangeSpeed(3);
  Steps(3);
  EXPECT_EQ(log.Count("warning: SplineMover on 'Runner': the path has no points: nothing moves"), 1);
  EXPECT_EQ(log.Count("warning:"), 1);
  EXPECT_EQ(m.transform().position(), glm::vec3(0.0f));
}

}  // namespace
}  // namespace engine
