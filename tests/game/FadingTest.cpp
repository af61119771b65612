/*
 * Checks screen fades by stepping the engine at 60 frames a second and reading the overlay's
 * alpha, the controls lock and the count of end events. Each test calls Build first, because the
 * pointers are null until then. The listeners that Build attaches raise the two counters while
 * frames and taps run. A fade's speed is alpha per second, so speed 2 crosses the whole range in
 * 0.5 s.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "GameFixture.h"
#include "game/story/Fading.h"
#include "game/ui/UIManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiEvents.h"

namespace gametest {
namespace {

using engine::SceneObject;
using game::Fading;
using game::FadingMode;

// The gameplay scene's pieces a fade touches: the HUD manager with its controls group, a button on
// the HUD, and the overlay on a canvas above it, both filling the screen.
class FadingTest : public GameTest {
 protected:
  // Objects sleep until LoadStaged at the end, so FadeOutOnLoad, ControlsGroup and Fader are set
  // before anything wakes. The overlay begins transparent and lets taps through.
  void Build(bool fadeOutOnLoad = false) {
    SceneObject& hub = Make("Hub");
    hub.AddComponent<game::GameManager>();
    ui = hub.AddComponent<game::UIManager>();
    fading = hub.AddComponent<Fading>();
    fading->FadeOutOnLoad = fadeOutOnLoad;
    fading->OnFadeEnd.AddListener([this] { ++ends; });

    SceneObject& hud = Make("HUD");
    hud.AddComponent<engine::ui::Canvas>();
    SceneObject* controls = engine.Adopt(std::make_unique<SceneObject>(engine, "Controls"), &hud);
    ui->ControlsGroup = controls->AddComponent<engine::ui::CanvasGroup>();
    button = engine.Adopt(std::make_unique<SceneObject>(engine, "Pause"), controls);
    button->AddComponent<engine::ui::Image>();
    button->AddComponent<engine::ui::Button>()->onClick.AddListener([this] { ++clicks; });

    SceneObject& fade = Make("Fade");
    fade.AddComponent<engine::ui::Canvas>()->sortingOrder = 10;
    SceneObject* overlay = engine.Adopt(std::make_unique<SceneObject>(engine, "Overlay"), &fade);
    overlay->AddComponent<engine::ui::Image>()->color = engine::Color::Black();
    group = overlay->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    group->blocksRaycasts = false;
    fading->Fader = group;
    LoadStaged();
  }
  float Alpha() const { return group->alpha(); }
  // True means locked: isFocus is expected to be set while a fade runs.
  bool Locked() const { return ui->isFocus; }
  // The cast truncates, so adding 0.5 rounds to the nearest frame: 0.7 s gives 42 even if the
  // float product falls just below it.
  void Seconds(float s) { Frames(static_cast<int>(s * 60 + 0.5f)); }
  // A tap in the middle of the screen, as a finger gives it.
  void Tap() { engine::ui::UiEvents::ClickAt(engine, {960, 540}); }

  game::UIManager* ui = nullptr;
  Fading* fading = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  SceneObject* button = nullptr;
  int ends = 0, clicks = 0;
};

TEST_F(FadingTest, DarkAndBackIsDarkAfterOneSecondAndClearAfterTFivePlusTwo) {
  Build();
  Frames(70);  // the controls have faded in
  fading->fade(3);
  Seconds(0.5f);
  EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
  EXPECT_TRUE(Locked());
  Seconds(0.5f);
  EXPECT_NEAR(Alpha(), 1.0f, 1e-5) << "dark 1 s after the call";
  Frames(1);
  EXPECT_EQ(ends, 1) << "the first run ends while the screen is dark";
  EXPECT_FALSE(Locked());
  Seconds(2.0f);  // t = 3: the second run locks again and holds the dark screen a second
  EXPECT_TRUE(Locked());
  Seconds(0.8f);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  // 271 frames have run since the call, about 4.52 s, so alpha is near 0.48, which the 0.04
  // tolerance covers.
  Seconds(0.7f);  // t = 4.5
  EXPECT_NEAR(Alpha(), 0.5f, 0.04f);
  Seconds(0.5f);  // t = 5
  EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "clear again 5 s after the call";
  EXPECT_EQ(ends, 2);
  EXPECT_FALSE(Locked());
  Seconds(3);
  EXPECT_EQ(ends, 2);
}

TEST_F(FadingTest, PointerInputIsBlockedWhileAFadeRunsAndPassesWhenClear) {
  Build();
  Frames(70);
  Tap();
  EXPECT_EQ(clicks, 1) << "a clear overlay takes no taps";
  fading->DoFading(FadingMode::FadeIn, 1, 0, true);
  Tap();
  Seconds(0.5f);
  Tap();
  EXPECT_EQ(clicks, 1) << "the overlay takes the taps, even while still transparent";
  fading->DoFading(FadingMode::FadeOut, 2, 0, true);
  // At speed 2 the overlay clears in 0.5 s, so this goes past the end of the fade before the next
  // tap.
  Seconds(0.6f);
  Tap();
  EXPECT_EQ(clicks, 2);
}

TEST_F(FadingTest, SlowFadeInWithoutFocusKeepsTheControlsLockedAndANewFadeRestartsFromItsOwnEnd) {
  Build();
  fading->DoFading(FadingMode::FadeIn, 0.5f, 0, false);
  Seconds(1);
  EXPECT_NEAR(Alpha(), 0.5f, 0.02f);
  Seconds(1);
  Frames(1);
  EXPECT_EQ(ends, 1) << "dark over 2 s";
  EXPECT_TRUE(Locked()) << "FocusUI false leaves the controls locked";

  fading->DoFading(FadingMode::FadeIn, 1, 0, true);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f) << "jumps to its own start";
  Seconds(0.5f);
  // Cuts the fade-in off halfway, so its end event must not come: ends goes from 1 to 2 through
  // the fade-out alone.
  fading->DoFading(FadingMode::FadeOut, 1, 0, true);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "the old run stops where it is";
  Seconds(1.1f);
  EXPECT_EQ(ends, 2) << "only the run that finished";
  EXPECT_FALSE(Locked());
}

TEST_F(FadingTest, TheLoadFadeShowsDarkForASecondThenClearsAndAZeroSpeedDoesNotLockThePlayerIn) {
  Build(/*fadeOutOnLoad=*/true);
  Frames(1);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_TRUE(Locked());
  Seconds(0.9f);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f) << "held dark for a second";
  Seconds(1.2f);
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(Locked());

  engine::LogCapture log;
  // Speed 0 cannot move alpha, so the fade is expected to go to its end value, unlock and log once
  // instead of running on.
  fading->DoFading(FadingMode::FadeIn, 0, 0, true);
  Frames(2);
  EXPECT_FLOAT_EQ(Alpha(), 1.0f);
  EXPECT_FALSE(Locked());
  EXPECT_EQ(log.Count("Fading on 'Hub': fade speed 0 never reaches the end"), 1);
}

}  // namespace
}  // namespace gametest
