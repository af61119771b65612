#include <gmock/gmock.h>

#include "AdsFixture.h"
#include "AudioFixture.h"
#include "FrontFixture.h"
#include "game/core/Activity.h"
#include "game/core/ActivityManager.h"
#include "game/ui/LevelLockUnlock.h"
#include "game/ui/LevelSelection.h"
#include "game/ui/load.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace gametest {
namespace {

using engine::SceneObject;

// A level button as the level selection's content builds it: image, button, the badge shown by
// the unlock button, then the lock icon.
struct LevelButton {
  SceneObject* object = nullptr;
  engine::ui::Image* image = nullptr;
  engine::ui::Button* button = nullptr;
  SceneObject* badge = nullptr;
  SceneObject* lock = nullptr;
  SceneObject* done = nullptr;

  // Not the opposite of ShownLocked: a half-updated button, such as an interactable one with its
  // lock still showing, satisfies neither.
  bool ShownUnlocked() const { return button->interactable && !lock->activeSelf(); }
  bool ShownLocked() const { return !button->interactable && lock->activeSelf(); }
};

// Valid levels are 0 to 5. The gameplay scene gets the same number of activities, so each level
// index has an activity.
constexpr int kLevels = 6;

class LevelSelectionTest : public FrontTest {
 protected:
  void SetUp() override {
    AddScene("LevelSelection", [this](engine::Engine& e, Roots& roots) {
      auto screen = std::make_unique<SceneObject>(e, "LevelSelection");
      selection = screen->AddComponent<game::LevelSelection>();
      SceneObject* panel = AddChild(e, *screen, "Levels");
      selection->LevelPanel = panel;
      pages.clear();
      if (paged) {  // two pages of buttons under the panel, the second hidden, beside a heading
        AddChild(e, *panel, "Heading");
        pages = {AddChild(e, *panel, "Page1"), AddChild(e, *panel, "Page2")};
        pages[1]->SetActive(false);
        selection->LevelPanel = pages[0];
      }
      buttons.clear();
      for (int k = 0; k < kLevels; ++k) {
        LevelButton b;
        SceneObject* holder = paged ? pages[k < kPageSize ? 0 : 1] : panel;
        b.object = AddChild(e, *holder, "Level" + std::to_string(k));
        b.image = b.object->AddComponent<engine::ui::Image>();
        b.image->SetEnabled(false);  // the screen shows each image as it builds
        b.button = b.object->AddComponent<engine::ui::Button>();
        b.badge = AddChild(e, *b.object, "Unlocked");
        b.badge->SetActive(false);
        b.lock = AddChild(e, *b.object, "Lock");
        AddChild(e, *b.object, "Number");
        b.done = AddChild(e, *b.object, "Done");
        b.done->SetActive(k == 5);    // authored shown: the screen hides it for a level not done
        b.object->SetActive(k != 0);  // level 0's button is shown by the screen itself
        selection->levels.emplace_back(b.object);
        buttons.push_back(b);
      }
      loading = MakeLoadingPanel(e, *screen);
      selection->loading = loading.panel;
      selection->loadingSlider = loading.bar;
      selection->LoadingText = loading.percent;
      roots.push_back(std::move(screen));
    });
    AddScene("MainMenu");
    AddScene("GamePlay", [this](engine::Engine& e, Roots& roots) {
      auto hub = std::make_unique<SceneObject>(e, "GameManager");
      hub->AddComponent<game::GameManager>();
      auto* manager = hub->AddComponent<game::ActivityManager>();
      auto container = std::make_unique<SceneObject>(e, "Activities");
      for (int i = 0; i < kLevels; ++i)
        AddChild(e, *container, "Screening" + std::to_string(i))->AddComponent<game::Activity>();
      manager->Activities = container.get();
      activities = container.get();
      roots.push_back(std::move(hub));
      roots.push_back(std::move(container));
    });
  }
  void Open() {
    ASSERT_TRUE(engine.scenes().LoadScene("LevelSelection"));
    Frames(1);
  }
  // The activity the gameplay scene shows, or -1.
  int ShownActivity() const {
    int shown = -1;
    for (std::size_t i = 0; i < activities->childCount(); ++i)
      if (activities->child(i)->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;
  }

  static constexpr int kPageSize = 4;
  bool paged = false;  // set before Open: the buttons sit on pages
  std::vector<SceneObject*> pages;
  game::LevelSelection* selection = nullptr;
  std::vector<LevelButton> buttons;
  LoadingPanel loading;
  SceneObject* activities = nullptr;
};

TEST_F(LevelSelectionTest, AFreshInstallShowsOnlyLevelZeroUnlocked) {
  // Opened before the screen, because the unlocked level is logged as the screen starts.
  engine::LogCapture log;
  Open();
  EXPECT_EQ(prefs.GetInt("LevelStatus0"), 1);
  EXPECT_TRUE(log.Contains("log: Unlocked Level : 0"));
  for (int k = 0; k < kLevels; ++k) {
    SCOPED_TRACE(k);
    const LevelButton& b = buttons[static_cast<std::size_t>(k)];
    EXPECT_TRUE(b.image->enabled());
    EXPECT_TRUE(b.object->activeSelf());
    EXPECT_EQ(b.ShownUnlocked(), k == 0);
    EXPECT_EQ(b.ShownLocked(), k != 0);
    // The badge belongs to the unlock button; a level that is merely open, like level 0 here, does
    // not show it.
    EXPECT_FALSE(b.badge->activeSelf());
  }
}

// Levels 2 and 3 hold 2 and -1 and stay locked, as does level 5, which has no key. Level 0 has no
// key either, but the screen unlocks it itself.
TEST_F(LevelSelectionTest, StoredStatusesDecideEachButtonAndOnlyOneMeansUnlocked) {
  prefs.SetInt("LevelStatus1", 1);  // moved on from activity 0
  prefs.SetInt("LevelStatus2", 2);
  prefs.SetInt("LevelStatus3", -1);
  prefs.SetInt("LevelStatus4", 1);
  // This number is read and logged but opens no level: 7 is beyond the last button, and levels 2,
  // 3 and 5 stay locked all the same.
  prefs.SetInt("UnlockedLevels", 7);
  engine::LogCapture log;
  Open();
  EXPECT_TRUE(log.Contains("log: Unlocked Level : 7"));
  EXPECT_EQ(selection->unlockLevelNum, 7);
  const bool unlocked[kLevels] = {true, true, false, false, true, false};
  for (int k = 0; k < kLevels; ++k)
    EXPECT_EQ(buttons[static_cast<std::size_t>(k)].ShownUnlocked(), unlocked[k]) << "level " << k;
}

// Done is its own mark: a level completed shows it whether or not it is still unlocked (an erased
// status, a later unlock by the ad button), and only the value 1 counts.
TEST_F(LevelSelectionTest, CompletedLevelsShowTheirDoneMarkBesideTheirLockState) {
  prefs.SetInt("LevelDone0", 1);
  prefs.SetInt("LevelStatus1", 1);
  prefs.SetInt("LevelDone2", 1);  // done, though locked
  prefs.SetInt("LevelDone3", 2);
  Open();
  const bool done[kLevels] = {true, false, true, false, false, false};
  for (int k = 0; k < kLevels; ++k)
    EXPECT_EQ(buttons[static_cast<std::size_t>(k)].done->activeSelf(), done[k]) << "level " << k;
  EXPECT_TRUE(buttons[2].ShownLocked());
  EXPECT_TRUE(buttons[1].ShownUnlocked());
}

// The screen opens on the page of the next level to play (the stored activity); a stored index
// without a button leaves the pages as they were authored, and the panel's other children stay.
TEST_F(LevelSelectionTest, OpensOnThePageHoldingTheStoredActivity) {
  constexpr int kNothing = -100;
  paged = true;
  struct Case {
    int stored;  // kNothing: no activity stored yet (the first case, on a fresh store)
    int page;
  } cases[] = {{kNothing, 0}, {4, 1}, {0, 0}, {5, 1}, {3, 0}, {kLevels, 0}, {-2, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stored activity " + std::to_string(c.stored));
    if (c.stored != kNothing) prefs.SetInt("Activity", c.stored);
    Open();
    EXPECT_EQ(pages[0]->activeSelf(), c.page == 0);
    EXPECT_EQ(pages[1]->activeSelf(), c.page == 1);
    EXPECT_TRUE(pages[0]->parent()->child(0)->activeSelf()) << "the heading";
  }
}

TEST_F(LevelSelectionTest, PlayLevelStoresBothKeysOnStorageBeforeTheLoadAndTheGameplayStartsThatActivity) {
  Open();
  selection->PlayLevel(3);
  EXPECT_EQ(prefs.StoredInt("Activity"), 3);  // on storage already, not just in memory
  EXPECT_EQ(prefs.GetInt("CurrentActiveLevel"), 3);
  EXPECT_TRUE(loading.panel->activeSelf());
  // The gameplay scene has not been built yet, so the keys above were in place before anything
  // there could read them.
  EXPECT_EQ(builds["GamePlay"], 0);
  // Five frames bring the new scene in, and one more lets its objects run.
  Frames(6);
  EXPECT_EQ(ActiveScene(), "GamePlay");
  EXPECT_EQ(ShownActivity(), 3);
  EXPECT_EQ(game::ActivityManager::Instance()->currentActiveLevel, 3);
}

// Neither load waits on game time, so both go through at a time scale of 0. Each case opens the
// screen anew because the one before has left it.
TEST_F(LevelSelectionTest, ItsLoadsStartAtOnceInAPausedGameAndShowTheProgress) {
  struct Case {
    const char* what;
    std::function<void(game::LevelSelection&)> press;
    const char* scene;
  } cases[] = {{"play", [](game::LevelSelection& s) { s.PlayLevel(0); }, "GamePlay"},
               {"back", [](game::LevelSelection& s) { s.BackButton(); }, "MainMenu"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open();
    engine.time().timeScale = 0;
    engine::ui::Text* percent = loading.percent;
    c.press(*selection);
    EXPECT_TRUE(loading.panel->activeSelf());
    EXPECT_TRUE(engine.scenes().loading());
    // The first sample is taken before any frame has passed, then one after each of four frames.
    // The fifth frame replaces the scene, after which the percent text must not be read.
    std::vector<std::string> shown{percent->text};
    for (int i = 0; i < 4; ++i) {
      Frames(1);
      shown.push_back(percent->text);
    }
    EXPECT_THAT(shown, ::testing::ElementsAre("0%", "25%", "50%", "75%", "100%"));
    Frames(1);
    EXPECT_EQ(ActiveScene(), c.scene);
    EXPECT_EQ(engine.time().timeScale, 0.0f);  // the load leaves a paused game paused
    // Restored so that the next case opens its screen in running time.
    engine.time().timeScale = 1;
  }
}

TEST_F(LevelSelectionTest, UnlockSpecificLevelUnlocksAtOnceWithoutAnyAd) {
  Open();
  selection->UnlockSpecificLevel(5);
  const LevelButton& b = buttons[5];
  EXPECT_EQ(prefs.GetInt("LevelStatus5"), 1);
  EXPECT_TRUE(b.ShownUnlocked());
  EXPECT_TRUE(b.badge->activeSelf());
  // The neighbouring level shows that only the requested one was opened.
  EXPECT_TRUE(buttons[4].ShownLocked());
  // Opening again refills the buttons list, so b is no longer usable from here on.
  Open();  // the next visit reads it back from the store
  EXPECT_TRUE(buttons[5].ShownUnlocked());
}

// Tries both ends of the range: 6 is one past the last level and -1 is below the first. Each call
// logs one message, and no status key is left for level 6.
TEST_F(LevelSelectionTest, ALevelWithoutAButtonIsReportedAndChangesNothing) {
  Open();
  engine::LogCapture log;
  selection->LockUnlockLevel(kLevels);
  selection->UnlockSpecificLevel(-1);
  EXPECT_EQ(log.Count("has no level button"), 2);
  EXPECT_FALSE(prefs.HasKey("LevelStatus6"));
}

// Only the level index is stored here. The Activity key, which selects what the gameplay scene
// shows, is written by PlayLevel.
TEST_F(LevelSelectionTest, SetCurrentActiveLevelStoresTheLevelChosenLast) {
  Open();
  selection->SetCurrentActiveLevel(4);
  EXPECT_EQ(prefs.GetInt("CurrentActiveLevel"), 4);
  EXPECT_FALSE(prefs.HasKey("Activity"));
}

// A level selection with three level buttons (image, button, badge, lock), staged for the
// fixtures that bring their own engine services.
game::LevelSelection& StageSelection(engine::SceneObject& screen) {
  auto* selection = screen.AddComponent<game::LevelSelection>();
  // The levels hang directly under the screen and are known to it through its levels list. The
  // loading fields keep their defaults, as the tests that use this staging start no load.
  for (int k = 0; k < 3; ++k) {
    SceneObject* level = AddChild(screen.engine(), screen, "Level" + std::to_string(k));
    level->AddComponent<engine::ui::Image>();
    level->AddComponent<engine::ui::Button>();
    AddChild(screen.engine(), *level, "Unlocked")->SetActive(false);
    AddChild(screen.engine(), *level, "Lock");
    selection->levels.emplace_back(level);
  }
  return *selection;
}

class LevelSelectionAdsTest : public AdsTest {};

TEST_F(LevelSelectionAdsTest, UnlockSpecificLevelAsksForARewardedVideoAfterTheUnlock) {
  game::LevelSelection& selection = StageSelection(Make("LevelSelection"));
  StartAds();
  selection.UnlockSpecificLevel(2);
  EXPECT_EQ(prefs.GetInt("LevelStatus2"), 1);
  EXPECT_TRUE(log.Contains("log: ad shown: rewarded video from the mediation network"));

  BrokenPresenter broken;  // the ad fails: the unlock stands all the same
  ads.SetPresenter(&broken);
  try {
    selection.UnlockSpecificLevel(1);
  } catch (const std::exception&) {}
  ads.SetPresenter(nullptr);
  EXPECT_EQ(prefs.GetInt("LevelStatus1"), 1);
  EXPECT_FALSE(selection.levels[1].Get()->child(1)->activeSelf());
}

class LevelSelectionSoundTest : public AudioTest {};

TEST_F(LevelSelectionSoundTest, ButtonPressesPlayTheClickOnTheLiveControllerOnly) {
  game::LevelSelection& selection = StageSelection(Make("LevelSelection"));
  LoadStaged();
  Frames(1);
  selection.PressButton();  // no controller yet: nothing plays, nothing fails
  EXPECT_THAT(started.clips, ::testing::IsEmpty());

  // The screen is staged a second time, now along with a controller. The load replaces the first
  // scene, so the earlier selection must not be used any more.
  game::LevelSelection& withSound = StageSelection(Make("LevelSelection"));
  game::AudioController& controller = Controller();
  LoadStaged();
  Frames(1);
  started.clips.clear();  // the music has started
  withSound.UnlockSpecificLevel(1);
  // Exactly one clip: an unlock plays a single click, and the check below finds it on the effects
  // source.
  EXPECT_THAT(started.clips, ::testing::ElementsAre(kClick));
  EXPECT_EQ(Effects(controller).clip(), kClick);
}

// A view of level objects under a container, each with its lock overlay as the first child.
class LevelLockUnlockTest : public FrontTest {
 protected:
  // Stages a view of `levels` level objects whose first is level `firstLevel`; the locks add up.
  game::LevelLockUnlock& Stage(int levels, int firstLevel = 0) {
    auto& container = Make("Overview" + std::to_string(firstLevel));
    for (int k = 0; k < levels; ++k) {
      SceneObject* level = AddChild(engine, container, "Level" + std::to_string(firstLevel + k));
      locks.push_back(AddChild(engine, *level, "Lock"));
      AddChild(engine, *level, "Number");
    }
    view = Make("View" + std::to_string(firstLevel)).AddComponent<game::LevelLockUnlock>();
    view->levelContainer = &container;
    view->firstLevel = firstLevel;
    return *view;
  }
  void Build(int levels) {
    Stage(levels);
    LoadStaged();
  }
  std::vector<bool> LocksShown() const {
    std::vector<bool> shown;
    for (SceneObject* lock : locks) shown.push_back(lock->activeSelf());
    return shown;
  }

  game::LevelLockUnlock* view = nullptr;
  std::vector<SceneObject*> locks;
};

TEST_F(LevelLockUnlockTest, LockOverlaysShowForLockedLevelsAmongTheFirstEightOnly) {
  prefs.SetInt("LevelStatus2", 1);
  prefs.SetInt("LevelStatus9", 1);
  Build(10);
  locks[8]->SetActive(false);  // the ninth and tenth are left as they are
  Frames(1);
  EXPECT_EQ(prefs.GetInt("LevelStatus0"), 1);
  EXPECT_THAT(LocksShown(), ::testing::ElementsAre(false, true, false, true, true, true, true, true, false, true));
  EXPECT_EQ(view->levels.size(), 8u);
}

// The list has eight slots however few levels exist; here slots 3 to 7 are null. Index 5 is such
// an empty slot and 8 is past the end, and neither call changes an overlay.
TEST_F(LevelLockUnlockTest, FewerLevelsThanSlotsLeaveTheRestEmpty) {
  Build(3);
  Frames(1);
  EXPECT_EQ(view->levels.size(), 8u);
  EXPECT_EQ(view->levels[3].Get(), nullptr);
  view->LockUnlockLevel(5);  // an empty slot: nothing to show
  view->LockUnlockLevel(8);
  EXPECT_THAT(std::vector<bool>({locks[0]->activeSelf(), locks[1]->activeSelf(), locks[2]->activeSelf()}),
              ::testing::ElementsAre(false, true, true));
}

TEST_F(LevelLockUnlockTest, EnablingTheViewUnlocksLevelZeroEachTime) {
  Build(2);
  Frames(1);
  prefs.DeleteAll();
  view->sceneObject().SetActive(false);
  view->sceneObject().SetActive(true);
  EXPECT_EQ(prefs.GetInt("LevelStatus0"), 1);
}

// The stored values mix types and purposes, to show that the erase is not limited to level keys.
TEST_F(LevelLockUnlockTest, TheKKeyErasesEveryPreferenceAndLeavesTheViewAsItIs) {
  engine::input::Input input(engine);
  prefs.SetInt("LevelStatus1", 1);
  prefs.SetInt("Cash", 900);
  prefs.SetFloat("MainAudio", 0.4f);
  prefs.SetInt("MainToogle", 1);
  Build(3);
  Frames(1);
  // Another key serves as the counterexample: it must erase nothing.
  input.PressKey(engine::input::Key::J);
  Frames(1);
  // Closes the input frame, so the press is not seen as new in the next one.
  input.EndFrame();
  EXPECT_EQ(prefs.GetInt("Cash"), 900);

  engine::LogCapture log;
  input.PressKey(engine::input::Key::K);
  Frames(1);
  input.EndFrame();
  EXPECT_THAT(prefs.Keys(), ::testing::IsEmpty());
  EXPECT_TRUE(log.Contains("log: All Player Prefs Deleted"));
  EXPECT_FALSE(locks[1]->activeSelf());  // not refreshed
  Frames(5);                             // held, the key erases once
  EXPECT_EQ(log.Count("All Player Prefs Deleted"), 1);
  // Keys covers the values in memory; saving and checking stored covers what a restart would read.
  prefs.Save();
  EXPECT_THAT(prefs.stored(), ::testing::IsEmpty());  // the next start finds defaults
}

// The progress strip's second view shows levels 8 to 14: each slot shows its own level's lock,
// and a level outside the view changes nothing in it.
TEST_F(LevelLockUnlockTest, ASecondViewShowsTheLevelsFromItsFirstLevelOn) {
  prefs.SetInt("LevelStatus8", 1);
  prefs.SetInt("LevelStatus10", 1);
  prefs.SetInt("LevelStatus1", 1);  // the level of slot 1 if the view forgot where it starts
  game::LevelLockUnlock& second = Stage(7, 8);
  LoadStaged();
  Frames(1);
  EXPECT_THAT(LocksShown(), ::testing::ElementsAre(false, true, false, true, true, true, true));
  prefs.SetInt("LevelStatus11", 1);
  prefs.SetInt("LevelStatus3", 1);
  second.LockUnlockLevel(11);
  second.LockUnlockLevel(3);   // slot 3 belongs to level 11, not to level 3
  second.LockUnlockLevel(7);   // just before the view
  second.LockUnlockLevel(16);  // past its last slot
  EXPECT_THAT(LocksShown(), ::testing::ElementsAre(false, true, false, false, true, true, true));
}

// A screen with two views erases the store once for a K press: the first view owns the reset.
TEST_F(LevelLockUnlockTest, WithTwoViewsTheKKeyErasesOnce) {
  engine::input::Input input(engine);
  prefs.SetInt("Cash", 900);
  Stage(8, 0);
  Stage(7, 8);
  LoadStaged();
  Frames(1);
  engine::LogCapture log;
  input.PressKey(engine::input::Key::K);
  Frames(1);
  input.EndFrame();
  EXPECT_EQ(log.Count("All Player Prefs Deleted"), 1);
  EXPECT_FALSE(prefs.HasKey("Cash"));
}

class LoadOverlayTest : public FrontTest {};

// The wait is 4 seconds of game time, so the real time is 4 / scale: 4, 8 and 16 seconds for
// scales 1, 0.5 and 0.25. Each case checks 0.1 s before and after that moment.
TEST_F(LoadOverlayTest, HidesFourSecondsOfGameTimeAfterTheScreenStarts) {
  struct Case {
    float timeScale;
    double stillShownAt;
    double hiddenBy;
  } cases[] = {{1, 3.9, 4.1}, {0.5, 7.9, 8.1}, {0.25, 15.9, 16.1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    engine.time().timeScale = c.timeScale;
    auto& overlay = Make("Overlay");
    overlay.AddComponent<game::load>();
    LoadStaged();
    Seconds(c.stillShownAt);
    EXPECT_TRUE(overlay.activeSelf());
    // Only the remaining 0.2 s, since the first wait has already passed.
    Seconds(c.hiddenBy - c.stillShownAt);
    EXPECT_FALSE(overlay.activeSelf());
  }
}

TEST_F(LoadOverlayTest, NowHidesItAtOnce) {
  auto& overlay = Make("Overlay");
  auto* hider = overlay.AddComponent<game::load>();
  LoadStaged();
  Frames(1);
  hider->NOW();
  EXPECT_FALSE(overlay.activeSelf());
}

}  // namespace
}  // namespace gametest
