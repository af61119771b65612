/*
 * Feeds hand-made SDL events to SdlInput and checks what reaches the input state, the widgets and
 * the pause callbacks. The fixture's helpers fill in an event and send it through Feed, together
 * with the window's size in points and in pixels. Button and probes write to one journal, so its
 * order shows the order of calls across objects. Touch phases and key presses last until EndFrame,
 * which a test calls itself when it needs a new frame.
 */
#include <SDL.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/sdl/KeyMap.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/TouchIds.h"
#include "platform/Fixtures.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiClasses.h"

namespace desktoptest {
namespace {

using engine::input::Key;
using engine::input::TouchPhase;
using enginetest::Journal;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes the application-pause callbacks it receives.
class PauseProbe : public engine::Component {
 public:
  explicit PauseProbe(Journal* journal) : journal(journal) {}
  void OnApplicationPause(bool paused) override { journal->push_back(paused ? "paused" : "resumed"); }
  // Borrowed from the fixture, which has to outlive the probe.
  Journal* journal;
};

// Notes the pointer downs and ups its object receives, as a hold-to-fill button hears them.
class HoldProbe : public engine::Component,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler {
 public:
  explicit HoldProbe(Journal* journal) : journal(journal) {}
  void OnPointerDown(const engine::ui::PointerEventData&) override { journal->push_back("down"); }
  void OnPointerUp(const engine::ui::PointerEventData&) override { journal->push_back("up"); }
  Journal* journal;
};

// A window of 640 x 360 points drawn at 1280 x 720 pixels (a high-density screen) over a HUD of
// 1920 x 1080 reference pixels with one button in its bottom-left quarter.
class SdlInputTest : public enginetest::EngineTest {
 protected:
  SdlInputTest() {
    engine::ui::RegisterUiClasses(registry);
    engine::SceneObject& hud = *engine.CreateObject("HUD");
    hud.AddComponent<engine::ui::Canvas>();
    engine::SceneObject& play = Child(hud, "Play");
    auto* rt = play.AddComponent<engine::ui::RectTransform>();
    // Anchors and pivot at zero pin the button to the canvas's bottom-left corner.
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    // A quarter of the canvas: window points with x up to 320 and y from 180 down to 360. The
    // tests press at (100, 300), which is inside, and use (600, 20) as a point outside.
    rt->sizeDelta = {960, 540};
    play.AddComponent<engine::ui::Image>();
    play.AddComponent<engine::ui::Button>()->onClick.AddListener([this] { journal.push_back("Play clicked"); });
    hud.AddComponent<PauseProbe>(&journal);
  }

  // Mouse positions arrive in window points and have to be scaled to pixels, so both sizes go with
  // each event.
  void Feed(SDL_Event event) { sdl.Handle(event, kWindow, kPixels); }
  void Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    Feed(e);
  }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    Feed(e);
  }
  // SDL gives fingers as fractions of the window from its top-left corner, not in points as for
  // the mouse.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    Feed(e);
  }
  void KeyEvent(Uint32 type, SDL_Keycode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = code;
    e.key.repeat = repeat;
    Feed(e);
  }
  void Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    Feed(e);
  }

  // The two sizes differ by a factor of 2, so a position left in points cannot pass for one in
  // pixels.
  static constexpr glm::ivec2 kWindow{640, 360}, kPixels{1280, 720};
  engine::input::Input input{engine};
  // Declared after input because it is built from it, and members are constructed in the order of
  // their declaration.
  backends::SdlInput sdl{engine, input};
};

TEST_F(SdlInputTest, WindowPointsBecomeBottomUpScreenPixels) {
  EXPECT_EQ(backends::SdlInput::ToScreen({0, 0}, kWindow, kPixels), glm::vec2(0, 720));
  EXPECT_EQ(backends::SdlInput::ToScreen({640, 360}, kWindow, kPixels), glm::vec2(1280, 0));
  // x is 100 * 2 = 200; y is flipped first, (360 - 60) * 2 = 600.
  EXPECT_EQ(backends::SdlInput::ToScreen({100, 60}, kWindow, kPixels), glm::vec2(200, 600));
}

TEST_F(SdlInputTest, APressThatEndsOnTheWidgetItBeganOnClicksIt) {
  Motion(100, 300);
  EXPECT_EQ(input.mousePosition(), glm::vec2(200, 120));
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  ASSERT_EQ(input.touchCount(), 1) << "the left button is also a finger";
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Began);
  Motion(120, 290);
  // From (200, 120) to (240, 140) in pixels: moving up 10 points on the window adds 20 to y.
  EXPECT_EQ(input.GetTouch(0).deltaPosition, glm::vec2(40, 20));
  EXPECT_THAT(journal, IsEmpty()) << "a click waits for the release";
  Mouse(SDL_MOUSEBUTTONUP, 120, 290);
  EXPECT_THAT(journal, ElementsAre("Play clicked"));
  // An ended touch can still be read until the frame ends.
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Ended);

  Mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
  Mouse(SDL_MOUSEBUTTONUP, 600, 20);  // dragged off the button
  Mouse(SDL_MOUSEBUTTONDOWN, 600, 20);
  Mouse(SDL_MOUSEBUTTONUP, 100, 300);  // dragged onto it
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 300, SDL_BUTTON_RIGHT);
  Mouse(SDL_MOUSEBUTTONUP, 100, 300, SDL_BUTTON_RIGHT);
  EXPECT_THAT(journal, ElementsAre("Play clicked")) << "only a left press and release on the button click";
  // The right button has index 1 in the engine.
  EXPECT_TRUE(input.GetMouseButtonUp(1));
}

// A hold ends wherever the finger lifts, and when the window loses focus: the release goes to the
// widget that took the press, so a hold-to-fill ring never goes on filling by itself.
TEST_F(SdlInputTest, TheReleaseGoesToThePressedWidgetWhereverTheFingerLiftsOrWhenFocusGoes) {
  engine.Find("HUD/Play")->AddComponent<HoldProbe>(&journal);
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
  Motion(600, 20);
  Mouse(SDL_MOUSEBUTTONUP, 600, 20);  // lifted far off the button
  // The button hears the release although the finger is elsewhere, but no click follows, since the
  // press and the release were not on the same widget.
  EXPECT_THAT(journal, ElementsAre("down", "up"));
  Finger(SDL_FINGERDOWN, 5, 0.1f, 0.9f);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  // The release comes before the pause callback, and it is no click even though the finger was
  // still on the button.
  EXPECT_THAT(journal, ElementsAre("down", "up", "down", "up", "paused"));
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  Finger(SDL_FINGERUP, 5, 0.1f, 0.9f);
  EXPECT_THAT(journal, ElementsAre("down", "up", "down", "up", "paused", "resumed")) << "released once only";
}

TEST_F(SdlInputTest, FingersGetSmallIdsAndClickLikeTheMouse) {
  Finger(SDL_FINGERDOWN, 9001, 0.1f, 0.9f);  // on the button
  Finger(SDL_FINGERDOWN, 42, 0.9f, 0.1f);
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(input.GetTouch(0).fingerId, 0);
  // 0.1 * 1280 = 128, and below (1 - 0.9) * 720 = 72. The fractions are not exact in binary, hence
  // the tolerance.
  EXPECT_NEAR(input.GetTouch(0).position.x, 128, 1e-3);
  EXPECT_NEAR(input.GetTouch(0).position.y, 72, 1e-3);
  EXPECT_EQ(input.GetTouch(1).fingerId, 1);
  // Ends the Began phase, so the next motion is reported as Moved.
  input.EndFrame();
  Finger(SDL_FINGERMOTION, 42, 0.8f, 0.1f);
  EXPECT_EQ(input.GetTouch(1).phase, TouchPhase::Moved);
  EXPECT_NEAR(input.GetTouch(1).deltaPosition.x, -128, 1e-3);
  Finger(SDL_FINGERUP, 9001, 0.1f, 0.9f);
  EXPECT_THAT(journal, ElementsAre("Play clicked"));
  input.EndFrame();
  Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
  // Finger 42 still holds id 1 and the first finger's id 0 is free, so the new finger gets 0 and
  // not 2.
  EXPECT_EQ(input.touches().back().fingerId, 0) << "the freed id is taken again";
  Finger(SDL_FINGERUP, 12345, 0.5f, 0.5f);  // never went down
  // The fingers 42 and 7 remain: the lifted one went with the end of its frame, and a release
  // without a press adds nothing.
  EXPECT_EQ(input.touchCount(), 2);
}

TEST_F(SdlInputTest, KeysFocusAndQuit) {
  KeyEvent(SDL_KEYDOWN, SDLK_k);
  KeyEvent(SDL_KEYDOWN, SDLK_AC_BACK);
  EXPECT_TRUE(input.GetKeyDown(Key::K));
  EXPECT_TRUE(input.GetKey(Key::Escape)) << "the phone's Back button is Escape";
  input.EndFrame();
  KeyEvent(SDL_KEYDOWN, SDLK_k, /*repeat=*/true);
  EXPECT_FALSE(input.GetKeyDown(Key::K)) << "key repeats are no new presses";
  KeyEvent(SDL_KEYUP, SDLK_k);
  EXPECT_TRUE(input.GetKeyUp(Key::K));

  Mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  // A second loss of focus in a row must not pause again.
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  EXPECT_THAT(journal, ElementsAre("paused"));
  EXPECT_FALSE(input.GetKey(Key::Escape)) << "everything held is let go";
  EXPECT_EQ(input.touchCount(), 0);
  // Losing focus already let go of the button, so this late release has no press to complete.
  Mouse(SDL_MOUSEBUTTONUP, 100, 300);
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_THAT(journal, ElementsAre("paused", "resumed")) << "a press from before the pause clicks nothing";

  EXPECT_FALSE(sdl.quitRequested());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Feed(quit);
  EXPECT_TRUE(sdl.quitRequested());
}

// As a phone (--mobile) SDL sends the mouse as a finger as well, so the mouse's own events are no
// pointer; a minimised window is an app in the background, whose pause outlasts focus events.
TEST_F(SdlInputTest, AsAPhoneOnlyFingersPointAndAMinimisedWindowIsInTheBackground) {
  sdl.SetPhone(true);
  Mouse(SDL_MOUSEBUTTONDOWN, 100, 300);
  Mouse(SDL_MOUSEBUTTONUP, 100, 300);
  EXPECT_THAT(journal, IsEmpty());
  // The mouse leaves no trace in the button state either, so a tap that arrives both ways clicks
  // once.
  EXPECT_FALSE(input.GetMouseButton(0));
  Finger(SDL_FINGERDOWN, 3, 0.1f, 0.9f);
  Finger(SDL_FINGERUP, 3, 0.1f, 0.9f);
  EXPECT_THAT(journal, ElementsAre("Play clicked"));

  Finger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
  // Losing focus pauses the engine first; the minimising that follows puts it in the background
  // without a second pause callback.
  Window(SDL_WINDOWEVENT_FOCUS_LOST);
  Window(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_TRUE(engine.inBackground());
  EXPECT_EQ(input.touchCount(), 0);
  const auto frames = engine.time().frameCount;
  engine.Step(0.1f);
  EXPECT_EQ(engine.time().frameCount, frames) << "no frame runs in the background";
  Window(SDL_WINDOWEVENT_FOCUS_GAINED);
  EXPECT_TRUE(engine.inBackground()) << "focus alone does not bring it back";
  // Restoring the window ends the background state, and only now does the probe hear "resumed".
  Window(SDL_WINDOWEVENT_RESTORED);
  EXPECT_FALSE(engine.inBackground());
  EXPECT_THAT(journal, ElementsAre("Play clicked", "paused", "resumed")) << "paused once, by the lost focus";
}

}  // namespace
}  // namespace desktoptest
