/*
 * Loads a gameplay scene built in code and checks which activity starts, when its start event
 * fires, what a completion stores and where moving on, restarting or the main menu leads.
 * UseActivities has to come before Load, because it registers the builder that the scene load
 * runs. A reload runs the builder again, so the level manager pointer is replaced while the record
 * of started activities keeps growing. Tests put the chosen index into the preferences before Load
 * and read results from the preferences, the log and the current activity.
 */
#include <limits>

#include <gmock/gmock.h>

#include "GameFixture.h"
#include "game/core/Activity.h"
#include "game/core/ActivityManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/TaskManager.h"
#include "game/core/Util.h"
#include "game/ui/UIManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

using engine::SceneObject;

// A gameplay scene with N activities; each activity's OnInit is recorded through a listener.
class ActivityTest : public GameTest {
 protected:
  void UseActivities(int n) {
    // The builder runs at scene load, after this method has returned, so it reads the count from
    // the fixture rather than from the parameter.
    count = n;
    source.Add("Gameplay", [this](engine::Engine& e) {
      std::vector<std::unique_ptr<SceneObject>> roots;
      auto hub = std::make_unique<SceneObject>(e, "Hub");
      hub->AddComponent<game::GameManager>();
      hub->AddComponent<game::SaveManager>();
      hub->AddComponent<game::UIManager>();
      auto* activities = hub->AddComponent<game::ActivityManager>();
      levels = hub->AddComponent<game::LevelManager>();
      auto container = std::make_unique<SceneObject>(e, "Activities");
      for (int i = 0; i < count; ++i) {
        auto a = std::make_unique<SceneObject>(e, "Level" + std::to_string(i));
        auto* activity = a->AddComponent<game::Activity>();
        // The index is captured by value, so each listener records its own activity even though
        // the loop variable is gone when the event fires.
        activity->OnInit.AddListener([this, i] { started.push_back(i); });
        e.Adopt(std::move(a), container.get());
      }
      // The raw pointer stays valid after the move below, since moving a unique_ptr hands over
      // ownership and leaves the object where it is.
      activities->Activities = container.get();
      roots.push_back(std::move(hub));
      roots.push_back(std::move(container));
      return roots;
    });
    engine.scenes().SetSource(&source);
  }
  void Load() { ASSERT_TRUE(engine.scenes().LoadScene("Gameplay")); }
  // Looked up on every call, because a reload builds a new manager and new activities; a pointer
  // kept from before it would belong to the old scene.
  game::Activity* Current() { return game::ActivityManager::Instance()->CurrentACtivity.Get(); }
  // Frames until the reload started by a move has taken over.
  void FinishReload() { Frames(6); }

  CodeSceneSource source;
  // Null until the first load; the builder then sets it to the manager of the scene it has just
  // built.
  game::LevelManager* levels = nullptr;
  std::vector<int> started;
  int count = 0;
};

TEST_F(ActivityTest, StoredIndexPicksTheOnlyActiveActivity) {
  UseActivities(3);
  prefs.SetInt("Activity", 2);
  prefs.SetInt("CurrentActiveLevel", 2);
  engine::LogCapture log;
  Load();
  Frames(2);  // the start routine waits 0 s: OnInit runs in the frame after the activation
  auto* container = engine.Find("Activities");
  ASSERT_NE(container, nullptr);
  EXPECT_FALSE(container->child(0)->activeSelf());
  EXPECT_FALSE(container->child(1)->activeSelf());
  EXPECT_TRUE(container->child(2)->activeSelf());
  EXPECT_EQ(Current()->name(), "Level2");
  EXPECT_THAT(started, ::testing::ElementsAre(2));
  EXPECT_TRUE(log.Contains("log: Level2 Activity Start"));
  EXPECT_EQ(game::ActivityManager::Instance()->currentActiveLevel, 2);
}

// With three activities the valid indices are 0 to 2, so a stored 7 falls back to activity 0 and
// leaves a log line.
TEST_F(ActivityTest, StoredIndexOutsideTheListStartsActivityZero) {
  UseActivities(3);
  prefs.SetInt("Activity", 7);
  engine::LogCapture log;
  Load();
  Frames(1);
  EXPECT_EQ(Current()->name(), "Level0");
  EXPECT_TRUE(log.Contains("outside"));
}

TEST_F(ActivityTest, AStoredIndexAtTheIntLimitIsNotStepPastIt) {
  UseActivities(3);
  prefs.SetInt("Activity", std::numeric_limits<int>::max());
  Load();
  Frames(1);
  // Capturing starts only after the load, so the line found below must come from the move and not
  // from the start with an index outside the list.
  engine::LogCapture log;
  // One more than the largest int would overflow, so the move leaves the stored index as it was
  // and logs that instead.
  levels->NextActivityLoad();
  EXPECT_EQ(prefs.GetInt("Activity"), std::numeric_limits<int>::max());
  EXPECT_TRUE(log.Contains("the next activity index is at its limit"));
}

TEST_F(ActivityTest, StartDelayRunsOnGameTimeAndWaitsWhilePaused) {
  UseActivities(1);
  Load();
  Frames(1);
  // The delay starts on activation. Switching the activity off and on again makes it start with
  // the new 3 s timer, and clearing the record drops the start that Load caused.
  Current()->sceneObject().SetActive(false);
  Current()->OnInitDelayTimer = 3;
  // Game time stops before the activation, so none of the 300 frames below counts towards the
  // delay.
  engine.time().timeScale = 0;
  Current()->sceneObject().SetActive(true);
  started.clear();
  Frames(300);
  EXPECT_TRUE(started.empty());
  engine.time().timeScale = 1;
  // At 60 frames a second, 3 s are 180 frames: nothing has started after 179, and the next frame
  // fires the event.
  Frames(179);
  EXPECT_TRUE(started.empty());
  Frames(1);
  EXPECT_THAT(started, ::testing::ElementsAre(0));
}

TEST_F(ActivityTest, DelayedCompletionIsCancelledByDeactivation) {
  UseActivities(1);
  Load();
  Frames(1);
  int completed = 0;
  Current()->OnComplete.AddListener([&] { ++completed; });
  Current()->ActivityComplete(2.0f);
  // The 2 s delay takes 120 frames. Deactivation comes halfway, and the 120 frames after it run
  // well past the moment at which the completion would have fired.
  Frames(60);
  Current()->sceneObject().SetActive(false);
  Frames(120);
  EXPECT_EQ(completed, 0);
}

TEST_F(ActivityTest, CompletionOpensThePanelWithTheRewardAndLogs) {
  UseActivities(1);
  Load();
  Frames(1);
  Current()->Cash = 150;
  engine::LogCapture log;
  Current()->ActivityComplete();
  auto* ui = game::UIManager::Instance();
  EXPECT_EQ(ui->DoubleCoins, 150);
  EXPECT_TRUE(ui->isFocus);
  EXPECT_TRUE(log.Contains("log: Level0 Activity Completed"));
  EXPECT_EQ(prefs.GetInt("Cash"), 0);  // the reward is added by content wiring, not here
}

TEST_F(ActivityTest, MovingOnFromActivityZeroOfFive) {
  UseActivities(5);
  Load();
  Frames(1);
  levels->NextActivityLoad();
  EXPECT_EQ(prefs.GetInt("Activity"), 1);
  // Moving on does two things at once: it stores the next index and sets that level's status to 1,
  // which opens it.
  EXPECT_EQ(game::Util::GetLevelStatus(1), 1);
  FinishReload();
  EXPECT_EQ(Current()->name(), "Level1");
  ASSERT_FALSE(started.empty());
  EXPECT_EQ(started.back(), 1);  // the reloaded scene started activity 1
}

TEST_F(ActivityTest, MovingOnFromTheLastActivityDrawsAnEarlierOneAndUnlocksNothing) {
  UseActivities(5);
  // The draw is random, so twenty seeds are tried. Each pass clears the preferences first;
  // otherwise a stored index or level status from the pass before could blur the checks.
  for (std::uint64_t seed = 1; seed <= 20; ++seed) {
    engine.random().Seed(seed);
    prefs.DeleteAll();
    prefs.SetInt("Activity", 4);
    Load();
    Frames(1);
    levels->NextActivityLoad();
    int drawn = prefs.GetInt("Activity");
    // Index 4 is the last of five, so the draw must land in 0 to 3 and never repeat 4.
    EXPECT_GE(drawn, 0);
    EXPECT_LE(drawn, 3);
    EXPECT_EQ(game::Util::GetLevelStatus(5), 0);
    for (int i = 0; i <= 4; ++i) EXPECT_EQ(game::Util::GetLevelStatus(i), 0) << "seed " << seed;
  }
}

TEST_F(ActivityTest, SingleActivityAlwaysRestartsItself) {
  UseActivities(1);
  Load();
  Frames(1);
  levels->NextActivityLoad();
  // There is neither a next nor an earlier activity to go to, so the index stays 0 and the same
  // level loads again.
  EXPECT_EQ(prefs.GetInt("Activity"), 0);
  FinishReload();
  EXPECT_EQ(Current()->name(), "Level0");
}

TEST_F(ActivityTest, RestartAndMainMenuKeepTheIndexAndUnlockNothing) {
  UseActivities(3);
  // The scene can be empty, since only its name is checked after the switch.
  source.Add("MainMenu", [](engine::Engine&) { return std::vector<std::unique_ptr<SceneObject>>{}; });
  prefs.SetInt("Activity", 1);
  Load();
  Frames(1);
  // Completing first shows that completion followed by a restart still leaves level 2 locked; only
  // moving on would open it.
  Current()->ActivityComplete();
  levels->RestartThisLevel();
  FinishReload();
  EXPECT_EQ(Current()->name(), "Level1");
  EXPECT_EQ(game::Util::GetLevelStatus(2), 0);
  levels->MainMenu();
  FinishReload();
  EXPECT_EQ(engine.activeScene().name(), "MainMenu");
  EXPECT_EQ(prefs.GetInt("Activity"), 1);
}

// The level selection marks a level done from what its activity's completion stored: the
// activity's own place in the container, and only that one, whatever was stored as chosen.
TEST_F(ActivityTest, CompletionMarksItsOwnLevelDoneAndUnlocksNothing) {
  UseActivities(4);
  prefs.SetInt("Activity", 2);
  Load();
  Frames(1);
  engine.Find("Activities")->child(3)->GetComponent<game::Activity>()->ActivityFailed();
  Current()->ActivityComplete();
  engine.Find("Activities")->child(1)->GetComponent<game::Activity>()->ActivityComplete();
  EXPECT_TRUE(game::Util::IsLevelDone(2));
  EXPECT_TRUE(game::Util::IsLevelDone(1));
  // The key itself is checked, which shows that nothing was written for this level at all.
  EXPECT_FALSE(prefs.HasKey("LevelDone0"));
  EXPECT_FALSE(prefs.HasKey("LevelDone3")) << "a failure is no completion";
  // Level 3 follows the completed level 2 but stays locked, because the status changes in
  // NextActivityLoad, not on completion.
  EXPECT_EQ(game::Util::GetLevelStatus(3), 0);
}

}  // namespace
}  // namespace gametest
