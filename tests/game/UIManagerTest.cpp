/*
 * Builds a complete HUD in code, serves it as a loadable scene and checks how the UI manager fades
 * controls, swaps control sets, opens mission panels and runs the loading screen. SetUp registers
 * the scene and loads it, and the scene's factory stores fresh pointers in the fixture on every
 * load. Effects that happen inside a call are checked straight after it, and those spread over
 * time after a counted number of frames at sixty to the second.
 */
#include <gmock/gmock.h>
#include <limits>

#include "GameFixture.h"
#include "game/ui/HudManager.h"
#include "game/ui/LoadingBar.h"
#include "game/ui/PauseMenu.h"
#include "game/ui/UIManager.h"
#include "game/ui/timer.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationMarkers.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

using engine::SceneObject;

// A HUD as content builds it: controls under a group, three control sets, panels, a loading bar
// whose fill image is the first child of its second child, and labels.
struct Hud {
  game::UIManager* ui = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  SceneObject *walk = nullptr, *car = nullptr, *bike = nullptr, *complete = nullptr, *failed = nullptr,
              *loading = nullptr;
  engine::ui::Image* fill = nullptr;
  engine::ui::Text *reward = nullptr, *percent = nullptr, *hint = nullptr;
};

// Returns raw pointers into the two object trees it appends to `roots`. They stay good when the
// roots are moved, since the objects live on the heap, but not once the scene that owns them is
// replaced.
Hud MakeHud(engine::Engine& engine, std::vector<std::unique_ptr<SceneObject>>& roots) {
  Hud h;
  auto hub = std::make_unique<SceneObject>(engine, "Hub");
  hub->AddComponent<game::GameManager>();
  h.ui = hub->AddComponent<game::UIManager>();
  auto canvas = std::make_unique<SceneObject>(engine, "HUD");
  // The raw pointer is taken before the move, because Adopt receives the ownership and leaves
  // `child` empty.
  auto add = [&](SceneObject& parent, const char* name) {
    auto child = std::make_unique<SceneObject>(engine, name);
    SceneObject* raw = child.get();
    engine.Adopt(std::move(child), &parent);
    return raw;
  };
  SceneObject* controls = add(*canvas, "Controls");
  h.group = controls->AddComponent<engine::ui::CanvasGroup>();
  h.walk = add(*controls, "Joystick");
  h.car = add(*controls, "Steering");
  h.bike = add(*controls, "Handlebar");
  h.complete = add(*canvas, "MissionComplete");
  h.complete->SetActive(false);
  h.reward = add(*h.complete, "Reward")->AddComponent<engine::ui::Text>();
  h.failed = add(*canvas, "MissionFailed");
  h.failed->SetActive(false);
  h.loading = add(*canvas, "Loading");
  h.loading->SetActive(false);
  SceneObject* bar = add(*h.loading, "Bar");
  // Must be added before the fill area, which has to be the bar's second child.
  add(*bar, "Background");
  SceneObject* area = add(*bar, "Fill Area");
  h.fill = add(*area, "Fill")->AddComponent<engine::ui::Image>();
  auto* slider = bar->AddComponent<engine::ui::Slider>();
  h.percent = add(*h.loading, "Percent")->AddComponent<engine::ui::Text>();
  h.hint = add(*canvas, "Hint")->AddComponent<engine::ui::Text>();

  h.ui->ControlsGroup = h.group;
  h.ui->PlayerControls = {h.walk};
  h.ui->CarControls = {h.car};
  h.ui->BikeControls = {h.bike};
  h.ui->MissionCompletePanel = h.complete;
  h.ui->MissionFailedPanel = h.failed;
  h.ui->MissionRewardTxt = h.reward;
  h.ui->Loading = h.loading;
  h.ui->LoadingSlider = slider;
  h.ui->LoadingText = h.percent;
  h.ui->HintText = h.hint;
  roots.push_back(std::move(hub));
  roots.push_back(std::move(canvas));
  return h;
}

class UIManagerTest : public GameTest {
 protected:
  void SetUp() override {
    // Runs once for each load of the scene, so `loads` tells a reload from a scene that merely
    // stayed.
    source.Add("Gameplay", [this](engine::Engine& e) {
      std::vector<std::unique_ptr<SceneObject>> roots;
      hud = MakeHud(e, roots);
      loads += 1;
      return roots;
    });
    source.Add("MainMenu", [](engine::Engine&) { return std::vector<std::unique_ptr<SceneObject>>{}; });
    engine.scenes().SetSource(&source);
    ASSERT_TRUE(engine.scenes().LoadScene("Gameplay"));
  }
  // The scene manager is given this object's address, so it is a member and not a local of SetUp.
  CodeSceneSource source;
  Hud hud;
  int loads = 0;
};

TEST_F(UIManagerTest, ControlsStartTransparentAndFadeInOverOneSecond) {
  engine::LogCapture log;
  Frames(1);  // Init runs from the central manager's start, then the first fade step
  EXPECT_TRUE(log.Contains("log: 0"));
  EXPECT_NEAR(hud.group->alpha(), 1.0f / 60.0f, 1e-5);
  Frames(59);
  EXPECT_FLOAT_EQ(hud.group->alpha(), 1.0f);
  Frames(5);
  EXPECT_FLOAT_EQ(hud.group->alpha(), 1.0f);  // never past the target
}

TEST_F(UIManagerTest, FocusStopsTheControlsAtOnceAndFadesThem) {
  // One frame more than the fade-in needs, so the fade-out starts from a full alpha of 1.
  Frames(61);
  hud.ui->Focus(true);
  EXPECT_FALSE(hud.group->interactable);
  EXPECT_FLOAT_EQ(hud.group->alpha(), 1.0f);
  Frames(30);
  EXPECT_NEAR(hud.group->alpha(), 0.5f, 1e-4);
  Frames(30);
  EXPECT_FLOAT_EQ(hud.group->alpha(), 0.0f);
  engine.time().timeScale = 0;  // no fading on paused game time
  // Input comes back at once even on paused time; only the fade waits for the clock.
  hud.ui->Focus(false);
  EXPECT_TRUE(hud.group->interactable);
  Frames(10);
  EXPECT_FLOAT_EQ(hud.group->alpha(), 0.0f);
}

TEST_F(UIManagerTest, DriveAndRideTouchOnlyTheirOwnSets) {
  hud.ui->Drive(true);
  EXPECT_FALSE(hud.walk->activeSelf());
  EXPECT_TRUE(hud.car->activeSelf());
  hud.ui->Ride(true);
  EXPECT_TRUE(hud.car->activeSelf());  // still: Ride leaves the car controls alone
  EXPECT_TRUE(hud.bike->activeSelf());
  hud.ui->Ride(false);
  EXPECT_TRUE(hud.walk->activeSelf());
  EXPECT_FALSE(hud.bike->activeSelf());
}

TEST_F(UIManagerTest, MissionPanelsAndTheDoubledReward) {
  hud.reward->text = "authored";
  // Opening the panel takes the focus but leaves the reward text alone. The 150 is kept until
  // GiveDoubleCoins writes it doubled, as X300.
  hud.ui->MissionComplete(150);
  EXPECT_TRUE(hud.complete->activeSelf());
  EXPECT_TRUE(hud.ui->isFocus);
  EXPECT_EQ(hud.reward->text, "authored");
  hud.ui->GiveDoubleCoins();
  EXPECT_EQ(hud.reward->text, "X300");
  // Doubling the largest int would overflow, so the result must stop at that same value.
  hud.ui->DoubleCoins = std::numeric_limits<int>::max();
  hud.ui->GiveDoubleCoins();
  EXPECT_EQ(hud.reward->text, "X2147483647");
  hud.ui->MissionFailed();
  EXPECT_TRUE(hud.failed->activeSelf());
  hud.ui->ChangeHint("Scan the bag");
  EXPECT_EQ(hud.hint->text, "Scan the bag");
}

TEST(UIManagerLoadingBarTest, FractionAndPercentText) {
  // The load's progress is divided by 0.9 and capped at 1: 0.45 gives 0.5 and so 50%, and 0.95
  // gives no more than 100%.
  struct Case {
    float progress;
    float fraction;
    const char* text;
  } cases[] = {{0.0f, 0.0f, "0%"}, {0.45f, 0.5f, "50%"}, {0.9f, 1.0f, "100%"}, {0.95f, 1.0f, "100%"}};
  for (auto c : cases) {
    float f = game::LoadingBar::Fraction(c.progress);
    EXPECT_NEAR(f, c.fraction, 1e-6) << c.progress;
    EXPECT_EQ(game::LoadingBar::PercentText(f), c.text) << c.progress;
  }
}

TEST_F(UIManagerTest, LoadingFromAPausedGameShowsProgressAndReplacesTheScene) {
  Frames(1);
  engine.time().timeScale = 0;
  // Copied now because the reload overwrites `hud`. Both are read while the old scene still
  // stands; after the switch `fill` serves only for comparison.
  auto* fill = hud.fill;
  auto* percent = hud.percent;
  // The clock restarts, the panel opens and 0% is written inside this call, before a frame has
  // run.
  hud.ui->Next();
  EXPECT_EQ(engine.time().timeScale, 1.0f);
  EXPECT_TRUE(hud.loading->activeSelf());
  std::vector<std::string> shown{percent->text};
  for (int i = 0; i < 4; ++i) {
    Frames(1);
    shown.push_back(percent->text);
  }
  EXPECT_THAT(shown, ::testing::ElementsAre("0%", "25%", "50%", "75%", "100%"));
  EXPECT_FLOAT_EQ(fill->fillAmount(), 1.0f);
  Frames(1);  // the new scene takes over at this frame boundary
  // One load came from SetUp and one from Next.
  EXPECT_EQ(loads, 2);
  EXPECT_NE(hud.fill, fill);
}

TEST_F(UIManagerTest, UnknownSceneLeavesTheLoadingPanelUp) {
  engine::LogCapture log;
  hud.ui->LoadScene("Nowhere");
  // Twice the five frames a successful load takes, so a late switch would still show in `loads`.
  Frames(10);
  EXPECT_TRUE(hud.loading->activeSelf());
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(log.Contains("Nowhere"));
}

}  // namespace
}  // namespace gametest
