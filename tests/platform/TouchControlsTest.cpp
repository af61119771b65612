/*
 * Plays fingers, keys and mouse drags against an on-screen stick and button and checks the named
 * axes and buttons that come out. Down and Up hand a touch to Input and then to the UI events,
 * which reach the widget under the finger; the widget writes its state into the virtual axes held
 * by Input. Frame steps the engine and then closes the input frame, so press and release edges
 * must be read before it, while held values may be read after it. DesktopControls feeds the same
 * names and has to be applied before that step.
 */
#include <string>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/input/DesktopControls.h"
#include "platform/input/Input.h"
#include "platform/input/InputClasses.h"
#include "platform/input/PointerPositions.h"
#include "platform/input/TouchButton.h"
#include "platform/input/TouchJoystick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiEvents.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::input::Input;
using engine::input::PointerPositions;
using engine::input::TouchButton;
using engine::input::TouchJoystick;
using engine::ui::UiEvents;

// A 1920 x 1080 canvas on a screen of the same size, with a stick centred at (300, 300) and a jump
// button centred at (1700, 200).
class TouchControlsTest : public EngineTest {
 protected:
  TouchControlsTest() {
    engine::ui::RegisterUiClasses(registry);
    engine::input::RegisterInputClasses(registry);
    SceneObject& hud = *engine.CreateObject("HUD");
    hud.AddComponent<engine::ui::Canvas>();
    group = hud.AddComponent<engine::ui::CanvasGroup>();
    SceneObject& stickObject = Widget(hud, "Stick", {300, 300}, {300, 300});
    SceneObject& knob = *engine.CreateObject("Knob", &stickObject);
    knob.AddComponent<engine::ui::RectTransform>();
    stick = stickObject.AddComponent<TouchJoystick>();
    stick->handle = &knob;
    jump = Widget(hud, "Jump", {1700, 200}, {200, 200}).AddComponent<TouchButton>();
  }
  SceneObject& Widget(SceneObject& parent, const std::string& name, glm::vec2 centre, glm::vec2 size) {
    SceneObject& o = *engine.CreateObject(name, &parent);
    auto* rt = o.AddComponent<engine::ui::RectTransform>();
    // Both anchors sit in the parent's bottom-left corner, so for a child of the HUD
    // anchoredPosition reads as plain canvas coordinates.
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = centre;
    rt->sizeDelta = size;
    o.AddComponent<engine::ui::Image>();
    return o;
  }
  // A finger goes down, as the desktop player delivers it: the touch first, then the UI event.
  void Down(int finger, glm::vec2 at) {
    input.BeginTouch(finger, at);
    UiEvents::PointerDownAtScreen(engine, at, input.screenSize(), finger);
  }
  void Up(int finger, glm::vec2 at) {
    input.EndTouch(finger, at);
    UiEvents::PointerUpAtScreen(engine, at, input.screenSize(), finger);
  }
  void Frame() {
    // The step comes before EndFrame, which drops the one-frame edges. Swapped, a press made
    // before the frame would lose its down edge before the step could see it.
    engine.Step(kFrame);
    input.EndFrame();
  }
  float Axis(const char* name) const { return input.axes().GetAxis(name); }

  Input input{engine};
  engine::ui::CanvasGroup* group = nullptr;
  TouchJoystick* stick = nullptr;
  TouchButton* jump = nullptr;
};

TEST_F(TouchControlsTest, OneThumbOnTheStickWhileAnotherFingerDragsElsewhere) {
  Frame();
  // 50 units right of the centre at 300 reads as 0.5, so a full push is 100 units.
  Down(0, {350, 300});   // half a push to the right
  Down(1, {1500, 600});  // the camera finger, over no widget
  EXPECT_TRUE(PointerPositions::IsOverUi(engine, 0));
  EXPECT_FALSE(PointerPositions::IsOverUi(engine, 1));
  Frame();
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 0.5f);
  EXPECT_FLOAT_EQ(Axis("Vertical"), 0.0f);

  input.MoveTouch(1, {1400, 650});             // the other finger does not steal the stick
  // The offset (300, 300) is about 424 long and is cut to 100 in the same direction: 0.7071 on
  // each axis, and the knob 70.71 units out on each.
  input.MoveTouch(0, {300 + 300, 300 + 300});  // far past the range, diagonally
  Frame();
  EXPECT_EQ(stick->pointerId(), 0);
  EXPECT_NEAR(glm::length(stick->value()), 1.0f, 1e-5f) << "a diagonal push is never longer than 1";
  EXPECT_NEAR(Axis("Horizontal"), 0.7071f, 1e-3f);
  EXPECT_NEAR(Axis("Vertical"), 0.7071f, 1e-3f);
  auto* knob = stick->handle->GetComponent<engine::ui::RectTransform>();
  EXPECT_NEAR(knob->anchoredPosition.x, 70.71f, 1e-2f);

  // 2 right and 2 down is about 2.8 units, under 0.03 of a full push; it must read as exactly
  // zero, not as a small push.
  input.MoveTouch(0, {302, 298});  // inside the dead zone
  Frame();
  EXPECT_EQ(stick->value(), glm::vec2(0.0f));
  // A full push down and the release fall between the same two frames: the release wins, and axis
  // and knob are back at zero.
  input.MoveTouch(0, {300, 200});
  Up(0, {300, 200});
  Frame();
  EXPECT_FALSE(stick->held());
  EXPECT_FLOAT_EQ(Axis("Vertical"), 0.0f);
  EXPECT_EQ(knob->anchoredPosition, glm::vec2(0.0f));
}

TEST_F(TouchControlsTest, TheStickLetsGoWhenItsFingerIsLostOrTheControlsAreTakenAway) {
  Down(0, {400, 300});
  Frame();
  ASSERT_FLOAT_EQ(Axis("Horizontal"), 1.0f);
  input.Clear();  // focus lost: no pointer-up ever comes
  Frame();
  EXPECT_FALSE(stick->held());
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 0.0f);

  Down(1, {400, 300});
  Frame();
  ASSERT_TRUE(stick->held());
  // Finger 1 stays down here, so the group alone makes the stick let go in the next step.
  group->interactable = false;
  Frame();
  EXPECT_FALSE(stick->held());
  EXPECT_FLOAT_EQ(Axis("Horizontal"), 0.0f);
  Up(1, {400, 300});
  Down(2, {400, 300});
  Frame();
  EXPECT_FALSE(stick->held()) << "a non-interactable stick takes no press";
}

TEST_F(TouchControlsTest, AButtonIsDownInTheFrameItIsPressedAndHeldUntilLifted) {
  Down(3, {1700, 200});
  Frame();  // during this frame: down and held
  EXPECT_TRUE(input.axes().GetButton("Jump"));
  EXPECT_FALSE(input.axes().GetButtonDown("Jump")) << "down lasted that one frame";
  // The up edge is read with no frame between: the button writes to the axes inside the pointer
  // event itself, not in a later update.
  Up(3, {1700, 200});
  EXPECT_TRUE(input.axes().GetButtonUp("Jump"));
  Frame();

  // The down edge must outlive the release, or code that polls once a frame would miss the tap.
  Down(4, {1700, 200});  // a quick tap between two frames
  Up(4, {1700, 200});
  EXPECT_TRUE(input.axes().GetButtonDown("Jump"));
  EXPECT_FALSE(input.axes().GetButton("Jump"));

  Down(5, {1700, 200});
  jump->sceneObject().SetActive(false);
  EXPECT_FALSE(input.axes().GetButton("Jump")) << "hiding the button lets it go";
  EXPECT_TRUE(input.axes().HasButton("Jump")) << "and the name stays known";
}

TEST(VirtualAxesTest, TheStrongestSourceWinsAndAButtonIsHeldWhileAnySourceHoldsIt) {
  engine::input::VirtualAxes axes;
  axes.SetAxis("Horizontal", 1, 0.3f);
  axes.SetAxis("Horizontal", 2, -0.8f);
  // The value furthest from zero wins and keeps its sign. The sources are not added, which would
  // give -0.5.
  EXPECT_FLOAT_EQ(axes.GetAxis("Horizontal"), -0.8f);
  axes.RemoveSource(2);
  EXPECT_FLOAT_EQ(axes.GetAxis("Horizontal"), 0.3f);
  EXPECT_FLOAT_EQ(axes.GetAxis("Nowhere"), 0.0f);
  EXPECT_FALSE(axes.HasAxis("Nowhere"));

  axes.SetButton("Run", 1, true);
  axes.SetButton("Run", 2, true);
  axes.EndFrame();
  // Source 2 still holds the button, so there is no up edge yet; it comes when the last holder is
  // removed.
  axes.SetButton("Run", 1, false);
  EXPECT_TRUE(axes.GetButton("Run"));
  EXPECT_FALSE(axes.GetButtonUp("Run"));
  axes.RemoveSource(2);
  EXPECT_TRUE(axes.GetButtonUp("Run"));
}

TEST_F(TouchControlsTest, KeysAndMouseDragsFeedTheSameNames) {
  engine::input::DesktopControls desktop;
  auto frame = [&] {
    desktop.Apply(engine, input);
    Frame();
  };
  input.PressKey(engine::input::Key::W);
  input.PressKey(engine::input::Key::LeftArrow);
  input.PressKey(engine::input::Key::Space);
  // Applied without a frame, so the down edge of Space can be read before EndFrame drops it.
  desktop.Apply(engine, input);
  EXPECT_FLOAT_EQ(Axis("Vertical"), 1.0f);
  EXPECT_FLOAT_EQ(Axis("Horizontal"), -1.0f);
  EXPECT_TRUE(input.axes().GetButtonDown("Jump"));
  EXPECT_FALSE(input.axes().GetButton("Run"));
  Frame();
  input.ReleaseKey(engine::input::Key::W);
  input.PressKey(engine::input::Key::RightShift);
  frame();
  EXPECT_FLOAT_EQ(Axis("Vertical"), 0.0f);
  EXPECT_TRUE(input.axes().GetButton("Run"));

  input.SetMousePosition({1000, 500});  // a drag over open ground turns the camera
  input.PressMouseButton(1);
  frame();
  input.SetMousePosition({1030, 480});
  desktop.Apply(engine, input);
  // 30 pixels right and 20 down, with y growing upwards, give 3 and -2: a tenth for each pixel
  // moved since the last Apply.
  EXPECT_FLOAT_EQ(Axis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Axis("Mouse Y"), -2.0f);
  Frame();
  frame();
  EXPECT_FLOAT_EQ(Axis("Mouse X"), 0.0f) << "a still mouse moves nothing";
  input.ReleaseMouseButton(1);
  frame();

  input.SetMousePosition({300, 300});  // a drag that begins on the stick moves no camera
  input.PressMouseButton(0);
  frame();
  // At a tenth per pixel this move would give 4 if the drag had begun over open ground.
  input.SetMousePosition({340, 300});
  desktop.Apply(engine, input);
  EXPECT_FLOAT_EQ(Axis("Mouse X"), 0.0f);
}

}  // namespace
}  // namespace enginetest
