/*
 * Sends clicks, presses, drags and releases to widgets and checks who receives them and what
 * changes. Three kinds of call are covered: events sent to a given object, events at a canvas
 * point, which first look for the top-most widget there and then climb to an ancestor that handles
 * them, and events at a screen point, which are scaled into each canvas first. The fixture builds
 * canvases, images and buttons whose listeners write to the journal, so order and number of
 * deliveries can be compared. Calls from code, such as Button::Click, skip the checks that user
 * events pass through.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiEvents.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::ui::Button;
using engine::ui::CanvasGroup;
using engine::ui::Image;
using engine::ui::PointerEventData;
using engine::ui::RectTransform;
using engine::ui::UiEvents;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Notes "label.Down(x,y)" and "label.Up(x,y)"; `then` runs after each note.
class PointerProbe : public engine::Component,
                     public engine::ui::IPointerDownHandler,
                     public engine::ui::IPointerUpHandler {
 public:
  // The journal is borrowed and must outlive the probe.
  PointerProbe(Journal* journal, std::string label) : journal(journal), label(std::move(label)) {}
  void OnPointerDown(const PointerEventData& e) override { Note("Down", e); }
  void OnPointerUp(const PointerEventData& e) override { Note("Up", e); }

  Journal* journal;
  std::string label;
  // Lets a test change the scene or throw in the middle of a delivery. Empty by default, and then
  // skipped.
  std::function<void()> then;

 private:
  void Note(const char* what, const PointerEventData& e) {
    // Positions are cut to whole numbers, so tests should use points that map to whole reference
    // pixels.
    journal->push_back(label + "." + what + "(" + std::to_string(int(e.position.x)) + "," +
                       std::to_string(int(e.position.y)) + ")");
    if (then) then();
  }
};

class UiEventsTest : public EngineTest {
 protected:
  UiEventsTest() { engine::ui::RegisterUiClasses(registry); }

  SceneObject& MakeCanvas(const std::string& name, int sortingOrder = 0) {
    SceneObject& o = *engine.CreateObject(name);
    o.AddComponent<engine::ui::Canvas>()->sortingOrder = sortingOrder;
    return o;
  }
  // A widget with an Image at min..max (bottom-left anchored) under `parent`.
  SceneObject& MakeImage(SceneObject& parent, const std::string& name, glm::vec2 min, glm::vec2 max) {
    SceneObject& o = Child(parent, name);
    auto* rt = o.AddComponent<RectTransform>();
    // With anchors and pivot all in the bottom-left corner, anchoredPosition is the lower corner
    // itself: {100, 0} to {500, 40} becomes position (100, 0) and size (400, 40).
    rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.0f);
    rt->anchoredPosition = min;
    rt->sizeDelta = max - min;
    o.AddComponent<Image>();
    return o;
  }
  Button& MakeButton(SceneObject& parent, const std::string& name) {
    SceneObject& o = MakeImage(parent, name, {0, 0}, {100, 100});
    Button* b = o.AddComponent<Button>();
    // The name is captured by copy because the listener outlives this call.
    b->onClick.AddListener([this, name] { journal.push_back(name + " clicked"); });
    return *b;
  }
};

TEST_F(UiEventsTest, UserClickHonoursEveryFlagOnTheWayUp) {
  struct Case {
    const char* name;
    // Runs after the whole tree is built and before the click, so each case differs from a working
    // button in what it changes here.
    std::function<void(SceneObject& root, SceneObject& panel, Button& button)> change;
    bool clicks;
  };
  const Case cases[] = {
      {"all allow", [](SceneObject&, SceneObject&, Button&) {}, true},
      {"button object inactive", [](SceneObject&, SceneObject&, Button& b) { b.sceneObject().SetActive(false); },
       false},
      {"ancestor inactive", [](SceneObject&, SceneObject& p, Button&) { p.SetActive(false); }, false},
      {"button disabled", [](SceneObject&, SceneObject&, Button& b) { b.SetEnabled(false); }, false},
      {"button not interactable", [](SceneObject&, SceneObject&, Button& b) { b.interactable = false; }, false},
      {"parent group not interactable",
       [](SceneObject&, SceneObject& p, Button&) { p.GetComponent<CanvasGroup>()->interactable = false; }, false},
      {"root group not interactable",
       [](SceneObject& r, SceneObject&, Button&) { r.GetComponent<CanvasGroup>()->interactable = false; }, false},
      {"group on the button itself not interactable",
       [](SceneObject&, SceneObject&, Button& b) { b.sceneObject().AddComponent<CanvasGroup>()->interactable = false; },
       false},
      {"a disabled group has no say",
       [](SceneObject& r, SceneObject&, Button&) {
         auto* g = r.GetComponent<CanvasGroup>();
         g->interactable = false;
         // Disabled after interactable was cleared: the flag still says no, but a disabled group
         // is passed over, so the click goes through.
         g->SetEnabled(false);
       },
       true},
      {"a group that only stops raycasts",
       [](SceneObject& r, SceneObject&, Button&) { r.GetComponent<CanvasGroup>()->blocksRaycasts = false; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& root = MakeCanvas("HUD");
    root.AddComponent<CanvasGroup>();
    SceneObject& panel = Child(root, "Panel");
    panel.AddComponent<CanvasGroup>();
    Button& button = MakeButton(panel, "Button");
    // Drops whatever building the tree may have written, so the journal holds the click alone.
    journal.clear();
    c.change(root, panel, button);
    // Click returns how many handlers took the event. It is given the object directly and does no
    // hit test, which is why a group that just stops raycasts does not prevent it.
    EXPECT_EQ(UiEvents::Click(button.sceneObject()), c.clicks ? 1 : 0);
    EXPECT_EQ(journal, c.clicks ? Journal{"Button clicked"} : Journal{});
    journal.clear();
    button.Click();
    EXPECT_THAT(journal, ElementsAre("Button clicked")) << "from code the button clicks in every state";
    engine.Destroy(&root);
    Frames(1);
  }
}

TEST_F(UiEventsTest, ClickOperationRunsOnClickOfAHiddenButton) {
  SceneObject& root = MakeCanvas("HUD");
  Button& button = MakeButton(root, "Hidden");
  root.SetActive(false);
  // The operation is found by class and method name in the registry, the way data can name it, and
  // invoked with no arguments. It behaves like a call from code and so works under an inactive
  // root.
  const engine::OperationInfo* click = registry.Find("Button")->FindOperation("Click");
  ASSERT_NE(click, nullptr);
  click->invoke(button, {});
  EXPECT_THAT(journal, ElementsAre("Hidden clicked"));
  EXPECT_EQ(UiEvents::Click(button.sceneObject()), 0);
}

TEST_F(UiEventsTest, UserClickFlipsAToggleAndLeavesASliderAlone) {
  SceneObject& root = MakeCanvas("HUD");
  auto& toggle = *Child(root, "Toggle").AddComponent<engine::ui::Toggle>();
  auto& slider = *Child(root, "Slider").AddComponent<engine::ui::Slider>();
  // A value in the middle of the default range, so a click that moved the slider either way would
  // show.
  slider.SetValue(0.5f);
  EXPECT_EQ(UiEvents::Click(toggle.sceneObject()), 1);
  EXPECT_TRUE(toggle.isOn());
  toggle.interactable = false;
  EXPECT_EQ(UiEvents::Click(toggle.sceneObject()), 0);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(UiEvents::Click(slider.sceneObject()), 0);
  EXPECT_EQ(slider.value(), 0.5f);
}

// A slider as content builds it, 0..10 over 100..500 x 0..40: a press on the track moves the value
// to the point pressed, a drag follows the finger wherever it goes, the release ends it.
TEST_F(UiEventsTest, SlidersTakePressesOnTheirTrackAndFollowDrags) {
  SceneObject& root = MakeCanvas("HUD");
  SceneObject& bar = MakeImage(root, "Volume", {100, 0}, {500, 40});
  auto& slider = *bar.AddComponent<engine::ui::Slider>();
  slider.SetMaxValue(10);
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  // This child covers the whole slider and is what the press hits; the event has to climb from it
  // to the slider.
  MakeImage(bar, "Background", {0, 0}, {400, 40});
  Child(bar, "Fill Area");
  Child(Child(bar, "Handle Slide Area"), "Handle").AddComponent<RectTransform>();

  EXPECT_EQ(UiEvents::PointerDownAt(engine, {200, 20}), &bar) << "a press on the background reaches the slider";
  // (200 - 100) / 400 is a quarter of the track, and a quarter of 10 is 2.5.
  EXPECT_FLOAT_EQ(slider.value(), 2.5f);
  // The height of 300 is ignored while the slider is held; x gives (400 - 100) / 400 * 10 = 7.5.
  UiEvents::Drag(bar, {{400, 300}, -1, &bar});  // off the slider, still held
  EXPECT_FLOAT_EQ(slider.value(), 7.5f);
  UiEvents::Drag(bar, {{900, 20}, -1, &bar});
  EXPECT_FLOAT_EQ(slider.value(), 10.0f) << "past the end clamps";
  UiEvents::PointerUp(bar, {{900, 20}, -1, &bar});
  UiEvents::Drag(bar, {{100, 20}, -1, &bar});
  EXPECT_FLOAT_EQ(slider.value(), 10.0f) << "a move after the release changes nothing";
  // One call for each change of value. The release and the late drag add none.
  EXPECT_THAT(heard, ElementsAre(2.5f, 7.5f, 10.0f));

  slider.direction = engine::ui::SliderDirection::RightToLeft;
  slider.wholeNumbers = true;
  UiEvents::PointerDownAt(engine, {190, 20});
  // 190 is 0.225 along the track; from the right that is 0.775, or 7.75, which rounds to 8.
  EXPECT_FLOAT_EQ(slider.value(), 8.0f) << "right to left, rounded";
  UiEvents::PointerUpAt(engine, {190, 20});
  slider.interactable = false;
  // If it were accepted, this press would give 0.025 * 10 = 0.25, rounded to 0, so a value that
  // stays at 8 shows it was ignored.
  UiEvents::PointerDownAt(engine, {490, 20});
  UiEvents::Drag(bar, {{490, 20}, -1, &bar});
  EXPECT_FLOAT_EQ(slider.value(), 8.0f) << "not interactable: the pointer is ignored";
}

// What a player sees of a widget's state: the renderer tints its image by Tint().
TEST_F(UiEventsTest, WidgetsLookPressedWhileHeldAndDisabledWhenTheyCannotBeUsed) {
  SceneObject& root = MakeCanvas("HUD");
  Button& button = MakeButton(root, "Go");
  EXPECT_EQ(button.Tint(), button.normalColor);
  UiEvents::PointerDownAt(engine, {50, 50});
  EXPECT_EQ(button.Tint(), button.pressedColor);
  // Sent to the button directly, so the pressed look ends without a hit test at the point of
  // release.
  UiEvents::PointerUp(button.sceneObject());
  EXPECT_EQ(button.Tint(), button.normalColor);
  // The button's own interactable is still true; the tint has to take the groups above it into
  // account.
  root.AddComponent<CanvasGroup>()->interactable = false;  // under an end panel, the controls' group
  EXPECT_EQ(button.Tint(), button.disabledColor);
  UiEvents::PointerDownAt(engine, {50, 50});
  EXPECT_EQ(button.Tint(), button.disabledColor) << "a press on a disabled button does not show";
}

TEST_F(UiEventsTest, ATapOnAToggleLabelFlipsTheToggle) {
  SceneObject& root = MakeCanvas("HUD");
  SceneObject& row = MakeImage(root, "MusicOff", {0, 0}, {400, 60});
  row.GetComponent<Image>()->raycastTarget = false;  // the row itself draws nothing to hit
  auto& toggle = *row.AddComponent<engine::ui::Toggle>();
  MakeImage(row, "Box", {0, 0}, {60, 60});
  SceneObject& label = MakeImage(row, "Label", {90, 0}, {400, 60});
  label.AddComponent<engine::ui::Text>();
  // With its Image off the label is hit through its Text.
  label.GetComponent<Image>()->SetEnabled(false);
  // x = 300 lies on the label and x = 30 on the box. Both clicks return the row, the ancestor that
  // handled them, not the child that was hit.
  EXPECT_EQ(UiEvents::ClickAt(engine, {300, 30}), &row);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(UiEvents::ClickAt(engine, {30, 30}), &row);
  EXPECT_FALSE(toggle.isOn());
}

TEST_F(UiEventsTest, PointerDownAndUpReachOnlyEnabledHandlersOfActiveObjects) {
  SceneObject& root = MakeCanvas("HUD");
  SceneObject& pad = Child(root, "Pad");
  auto& first = *pad.AddComponent<PointerProbe>(&journal, "first");
  auto& second = *pad.AddComponent<PointerProbe>(&journal, "second");
  PointerEventData at{{12, 34}};

  // The return value counts the handlers called; they run in the order in which they were added.
  EXPECT_EQ(UiEvents::PointerDown(pad, at), 2);
  EXPECT_EQ(UiEvents::PointerUp(pad, at), 2);
  EXPECT_THAT(journal, ElementsAre("first.Down(12,34)", "second.Down(12,34)", "first.Up(12,34)", "second.Up(12,34)"));

  journal.clear();
  second.SetEnabled(false);
  EXPECT_EQ(UiEvents::PointerDown(pad, at), 1);
  EXPECT_THAT(journal, ElementsAre("first.Down(12,34)"));

  journal.clear();
  root.SetActive(false);
  EXPECT_EQ(UiEvents::PointerUp(pad, at), 0);
  root.SetActive(true);
  second.SetEnabled(true);
  // Second is enabled when the delivery starts and disabled by the time its turn comes. The state
  // must therefore be checked just before each handler, not once for the whole list.
  first.then = [&] { second.SetEnabled(false); };
  EXPECT_EQ(UiEvents::PointerUp(pad, at), 1) << "a handler that disables another stops its delivery";
  EXPECT_THAT(journal, ElementsAre("first.Up(12,34)"));

  journal.clear();
  second.SetEnabled(true);
  // The same check for the object: once the first handler has hidden the pad, the second gets
  // nothing.
  first.then = [&] { pad.SetActive(false); };
  EXPECT_EQ(UiEvents::PointerDown(pad, at), 1);
  first.then = [&] {
    // The component is destroyed during the loop that would reach it next, and then the handler
    // throws. The delivery must neither call the destroyed component nor let the exception out;
    // the handler that threw still counts as one.
    engine.Destroy(&second);
    throw std::runtime_error("boom");
  };
  // The previous delivery left the pad inactive, and an inactive pad would receive nothing.
  pad.SetActive(true);
  EXPECT_EQ(UiEvents::PointerDown(pad, at), 1);
  EXPECT_TRUE(log.Contains("OnPointerDown on 'HUD/Pad' failed: boom")) << ::testing::PrintToString(log.Lines());
}

TEST_F(UiEventsTest, HitTestPicksTheTopMostRaycastTarget) {
  // The popup canvas comes first in the hierarchy but sorts above the HUD.
  SceneObject& high = MakeCanvas("Popup", 5);
  SceneObject& dialog = MakeImage(high, "Dialog", {800, 400}, {1100, 700});
  SceneObject& low = MakeCanvas("HUD", 0);
  SceneObject& back = MakeImage(low, "Back", {0, 0}, {1920, 1080});
  SceneObject& front = MakeImage(low, "Front", {100, 100}, {900, 500});
  SceneObject& frontLabel = Child(front, "Label");
  // The label lies on top of Front; as it is no raycast target, the hits below go to Front itself.
  frontLabel.AddComponent<engine::ui::Text>()->raycastTarget = false;

  // The point lies inside Dialog, Front and Back alike, so the order of the canvases decides.
  EXPECT_EQ(UiEvents::FindWidgetAt(engine, {850, 450}), &dialog) << "higher sortingOrder on top";
  EXPECT_EQ(UiEvents::FindWidgetAt(engine, {500, 300}), &front) << "later sibling on top";
  EXPECT_EQ(UiEvents::FindWidgetAt(engine, {1500, 900}), &back);
  EXPECT_EQ(UiEvents::FindWidgetAt(engine, {2000, 900}), nullptr);

  // Raycast target and group are each set back before the next check, so each result has one
  // cause.
  front.GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(UiEvents::FindWidgetAt(engine, {500, 300}), &back);
  front.GetComponent<Image>()->raycastTarget = true;
  front.AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(UiEvents::FindWidgetAt(engine, {500, 300}), &back);
  front.GetComponent<CanvasGroup>()->blocksRaycasts = true;
  high.GetComponent<engine::ui::Canvas>()->SetEnabled(false);
  EXPECT_EQ(UiEvents::FindWidgetAt(engine, {850, 450}), &front) << "a disabled canvas hides its widgets";
  front.SetActive(false);
  EXPECT_EQ(UiEvents::FindWidgetAt(engine, {500, 300}), &back);
}

TEST_F(UiEventsTest, ClickAtReachesTheButtonUnderALabel) {
  SceneObject& hud = MakeCanvas("HUD");
  Button& button = MakeButton(hud, "Play");
  Child(button.sceneObject(), "Caption").AddComponent<engine::ui::Text>();  // fills the button, on top of it
  // The hit test names the caption, since it lies on top, while a click at the same point climbs
  // to the button.
  EXPECT_EQ(UiEvents::FindWidgetAt(engine, {50, 50})->name(), "Caption");
  EXPECT_EQ(UiEvents::ClickAt(engine, {50, 50}), &button.sceneObject());
  EXPECT_THAT(journal, ElementsAre("Play clicked"));
  EXPECT_EQ(UiEvents::ClickAt(engine, {500, 500}), nullptr);

  button.interactable = false;
  EXPECT_EQ(UiEvents::ClickAt(engine, {50, 50}), nullptr)
      << "a button that is not interactable still takes the click from what lies behind";
  EXPECT_THAT(journal, ElementsAre("Play clicked"));
}

TEST_F(UiEventsTest, ScreenPointsMapIntoEachCanvasOwnReferencePixels) {
  // A phone-sized HUD under a wide popup canvas: one screen point lands on different reference
  // pixels in each, and the event reports those of the canvas hit.
  SceneObject& hud = MakeCanvas("HUD");
  // The axes scale separately on a 960 x 540 screen: x by 1080 / 960 and y by 1920 / 540 here, and
  // both by 2 in the popup.
  hud.GetComponent<engine::ui::Canvas>()->referenceResolution = {1080, 1920};
  SceneObject& pad = MakeImage(hud, "Pad", {0, 0}, {540, 960});  // bottom-left quarter
  auto* probe = pad.AddComponent<PointerProbe>(&journal, "pad");
  SceneObject& popup = MakeCanvas("Popup", 1);
  MakeImage(popup, "Dialog", {1500, 900}, {1920, 1080});  // top-right corner of 1920 x 1080
  const glm::vec2 screen{960, 540};

  // (100, 100) is (200, 200) in the popup, outside the dialog, and about (113, 356) in the HUD,
  // inside the pad.
  EXPECT_EQ(UiEvents::FindWidgetAtScreen(engine, {100, 100}, screen), &pad);
  EXPECT_EQ(UiEvents::FindWidgetAtScreen(engine, {900, 500}, screen)->name(), "Dialog");
  // (675, 1422) in HUD pixels and (1200, 800) in the popup, so both widgets are missed.
  EXPECT_EQ(UiEvents::FindWidgetAtScreen(engine, {600, 400}, screen), nullptr) << "outside the pad in HUD pixels";
  EXPECT_EQ(UiEvents::PointerDownAtScreen(engine, {240, 135}, screen, 3), &pad);
  EXPECT_EQ(UiEvents::PointerUpAtScreen(engine, {240, 135}, screen, 3), &pad);
  // 240 * 1080 / 960 = 270 and 135 * 1920 / 540 = 480.
  EXPECT_THAT(journal, ElementsAre("pad.Down(270,480)", "pad.Up(270,480)"));

  probe->SetEnabled(false);
  Button& ok = MakeButton(popup, "Ok");
  // Moved into the dialog's area, over 1800..1900 x 980..1080. Screen point (925, 525) is (1850,
  // 1050) there, and Ok wins over the dialog as the later sibling.
  ok.sceneObject().GetComponent<RectTransform>()->anchoredPosition = {1800, 980};
  ok.sceneObject().GetComponent<RectTransform>()->sizeDelta = {100, 100};
  EXPECT_EQ(UiEvents::ClickAtScreen(engine, {925, 525}, screen), &ok.sceneObject());
  EXPECT_EQ(UiEvents::ClickAtScreen(engine, {100, 100}, screen), nullptr) << "the pad has no click handler";
  EXPECT_THAT(journal, ElementsAre("pad.Down(270,480)", "pad.Up(270,480)", "Ok clicked"));
}

}  // namespace
}  // namespace enginetest
