#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "game/actors/RunCollisionDetetction.h"
#include "game/actors/RunManager.h"
#include "platform/core/Log.h"
#include "platform/motion/SplineMover.h"

namespace gametest {
namespace {

using ::testing::ElementsAre;

// A chase on two straight paths along +z: the runner from z = 10, the chaser from z = 0.
class ChaseTest : public CharacterTest {
 protected:
  ChaseTest() {
    button = &Make("RunButton");
    gorilla = &Make("Gorilla");
    chaserAnim = &AnimatorOn(*gorilla);
    chaserPath = Path(*gorilla, 0);
    runner = &Make("Runner");
    runnerPath = Path(*runner, 10);
    maleAnim = &AnimatorOn(Child(*runner, "Male"));
    femaleAnim = &AnimatorOn(Child(*runner, "Female"));
    run = Make("Chase").AddComponent<game::RunManager>();
    run->RunButton = button;
    run->Gorilla = gorilla;
    run->spline = chaserPath;
    run->Runner_spline = runnerPath;
    run->male = maleAnim;
    run->female = femaleAnim;
    run->runnerTransform = runner;
  }

  engine::SplineMover* Path(engine::SceneObject& mover, float from) {
    auto* path = mover.AddComponent<engine::SplineMover>();
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& p = Make(mover.name() + "Point" + std::to_string(i));
      p.transform().localPosition = {0, 0, from + 50.0f * static_cast<float>(i)};
      path->points.push_back(&p);
    }
    path->speed = 1;
    return path;
  }

  engine::SceneObject* button;
  engine::SceneObject* gorilla;
  engine::SceneObject* runner;
  engine::Animator* chaserAnim;
  engine::Animator* maleAnim;
  engine::Animator* femaleAnim;
  engine::SplineMover* chaserPath;
  engine::SplineMover* runnerPath;
  game::RunManager* run;
};

struct SpeedCase {
  const char* what;
  float move;         // the chase speed before the frame
  float splineSpeed;  // the chaser mover's speed before the frame
  int taps;           // taps before the frame
  float seconds;      // time run, in frames of 10 ms
  float wantMove;
  float wantSpline;
  float wantRun;  // the chaser's "Run" (0: never written)
};

TEST_F(ChaseTest, TapsDecayAndTheMoversSpeedFollowTheChaseRules) {
  const SpeedCase cases[] = {
      {"first tap: below 2, the mover runs at 2 and Run is not written", 0, 1, 1, 0.01f, 0.3f, 2, 0},
      {"a tap at 4.9 goes past 5; at 5 or more the mover keeps its last speed", 4.9f, 3, 1, 0.01f, 5.2f - 0.002f, 3, 0},
      {"above 2 the speed decays by 0.2 per second", 3, 1, 0, 1.0f, 2.8f, 2.8f, 2.8f},
      {"exactly 2 changes nothing", 2, 7, 0, 0.01f, 2, 7, 0},
      {"between 2 and 5 the mover and Run take the speed", 3.5f, 1, 2, 0.01f, 4.1f - 0.002f, 4.1f - 0.002f, 4.098f},
  };
  LoadStaged();
  Steps(1);
  for (const SpeedCase& c : cases) {
    run->move = c.move;
    run->isStarted = c.taps == 0;
    chaserPath->ChangeSpeed(c.splineSpeed);
    chaserAnim->SetFloat("Run", 0);
    for (int i = 0; i < c.taps; ++i) run->AddMove();
    Steps(static_cast<int>(std::lround(c.seconds / kFrame)));
    EXPECT_NEAR(run->move, c.wantMove, 1e-4f) << c.what;
    EXPECT_NEAR(chaserPath->speed, c.wantSpline, 1e-4f) << c.what;
    EXPECT_NEAR(chaserAnim->GetFloat("Run"), c.wantRun, 1e-3f) << c.what;
  }
}

TEST_F(ChaseTest, TheCatchHidesTheButtonStopsBothMoversAndMakesTheChaserDiveEveryFrame) {
  engine::LogCapture log;
  LoadStaged();
  Steps(1);
  run->AddMove();
  gorilla->transform().SetPosition(runner->transform().position() + glm::vec3(0, 0, -0.9f));
  chaserPath->Stop();  // hold the chaser where it is put
  Steps(1);
  EXPECT_FALSE(button->activeSelf());
  EXPECT_FALSE(run->isStarted);
  EXPECT_FALSE(runnerPath->moving());
  EXPECT_FALSE(runnerPath->enabled());
  EXPECT_TRUE(chaserAnim->GetBool("Dive"));
  EXPECT_FALSE(maleAnim->GetBool("Dive"));  // the runners fall through Dive, from the content
  EXPECT_EQ(log.Count("log: here"), 1);

  run->AddMove();  // a late tap is undone by the next frame's catch
  EXPECT_TRUE(run->isStarted);
  Steps(1);
  EXPECT_FALSE(run->isStarted);
  EXPECT_EQ(log.Count("log: here"), 2);

  run->Dive();
  EXPECT_TRUE(maleAnim->GetBool("Dive"));
  EXPECT_TRUE(femaleAnim->GetBool("Dive"));
}

TEST_F(ChaseTest, WithoutTapsTheChaserIsNotDrivenButTheCatchStillWatches) {
  LoadStaged();
  Steps(100);
  EXPECT_EQ(run->move, 0);
  EXPECT_EQ(chaserPath->speed, 1);  // the content's own pace until the first tap
  EXPECT_TRUE(button->activeSelf());
}

}  // namespace
}  // namespace gametest
