/*
 * Checks the cash, activity and level values a save manager reads from and writes to the
 * preference store, and the labels that show the cash. Build stages the scene and loads it, so
 * stored values a test wants present at start-up are set before that call. The labels are kept as
 * fixture fields and compared after a write or after a frame.
 */
#include <gmock/gmock.h>

#include "GameFixture.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveManager.h"
#include "game/core/Util.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

class SaveManagerTest : public GameTest {
 protected:
  // A central manager, a save manager and two cash labels.
  game::SaveManager& Build(bool initFromGameManager = true) {
    Make("Hub").AddComponent<game::GameManager>();
    auto& hud = Make("HUD");
    label1 = hud.AddComponent<engine::ui::Text>();
    label2 = Make("Other").AddComponent<engine::ui::Text>();
    auto* save = Make("Save").AddComponent<game::SaveManager>();
    save->InitFromGameManager = initFromGameManager;
    save->Cashtxt = {label1, label2};
    LoadStaged();
    return *save;
  }
  engine::ui::Text* label1 = nullptr;
  engine::ui::Text* label2 = nullptr;
};

TEST_F(SaveManagerTest, FreshInstallReadsZeroEverywhere) {
  auto& save = Build();
  EXPECT_EQ(save.Activity(), 0);
  EXPECT_EQ(save.Cash(), 0);
  EXPECT_EQ(game::Util::GetLevelStatus(0), 0);
  EXPECT_EQ(game::Util::GetCurrentlyActiveLevelIndex(), 0);
  Frames(1);
  EXPECT_EQ(label1->text, "$0");
}

TEST_F(SaveManagerTest, CashWritesAddAndRefreshEveryLabel) {
  prefs.SetInt(game::keys::kCash, 250);
  auto& save = Build();
  Frames(1);
  EXPECT_EQ(label1->text, "$250");
  // Cash with an argument adds to the stored amount: 250 + 100 = 350, and AddCash(-400) then takes
  // it below zero to -50 with no clamp.
  save.Cash(100);
  EXPECT_EQ(prefs.GetInt("Cash"), 350);
  save.AddCash(-400);
  EXPECT_EQ(save.Cash(), -50);
  EXPECT_EQ(label1->text, "$-50");
  EXPECT_EQ(label2->text, "$-50");
}

TEST_F(SaveManagerTest, CashWrittenWithOneHundredTwiceShowsTwoHundred) {
  auto& save = Build();
  save.Cash(100);
  save.Cash(100);
  EXPECT_EQ(prefs.GetInt("Cash"), 200);
  EXPECT_EQ(label1->text, "$200");
  EXPECT_EQ(label2->text, "$200");
}

TEST_F(SaveManagerTest, HaveCashComparesWithTheStoredAmount) {
  auto& save = Build();
  save.Cash(120);
  struct Case {
    int cost;
    // With 120 stored, a cost equal to the balance is affordable and 121 is the first that is not.
    bool expected;
  } cases[] = {{0, true}, {119, true}, {120, true}, {121, false}, {-5, true}};
  for (auto c : cases) EXPECT_EQ(save.HaveCash(c.cost), c.expected) << "cost " << c.cost;
  // Offered to event lists, with its int cost.
  const engine::OperationInfo* wired = registry.Find("SaveManager")->FindOperation("HaveCash", true);
  ASSERT_NE(wired, nullptr);
  EXPECT_EQ(wired->argument, engine::ArgKind::Int);
}

TEST_F(SaveManagerTest, WithoutTheInitListLabelsWaitForTheFirstCashWrite) {
  prefs.SetInt("Cash", 75);
  auto& save = Build(false);
  // Three frames show that start-up leaves the label untouched; the write then adds 5 to the
  // stored 75 and refreshes it.
  Frames(3);
  EXPECT_EQ(label1->text, "");
  save.Cash(5);
  EXPECT_EQ(label1->text, "$80");
}

TEST_F(SaveManagerTest, ActivityGoesStraightToTheStore) {
  auto& save = Build();
  save.Activity(3);
  EXPECT_EQ(prefs.GetInt("Activity"), 3);
  prefs.SetInt("Activity", 5);  // written by someone else: seen at once
  EXPECT_EQ(save.Activity(), 5);
}

TEST_F(SaveManagerTest, EmptyLabelListAndDestroyedLabelsAreHarmless) {
  auto& save = Build();
  // The label's object goes but the test leaves its entry in Cashtxt, so the next write has to
  // pass over it and still reach label1.
  engine.Destroy(&label2->sceneObject());
  Frames(1);
  save.Cash(10);
  EXPECT_EQ(label1->text, "$10");
  save.Cashtxt.clear();
  save.UpdateCashText();
}

}  // namespace
}  // namespace gametest
