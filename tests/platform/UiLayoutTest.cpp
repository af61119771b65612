/*
 * Checks where the UI layout puts widgets, in canvas reference pixels counted from the bottom-left
 * corner. The fixture builds a 1000 x 500 canvas, Widget adds a child with a RectTransform to a
 * given parent, and the tests ask UiLayout for the resulting rectangle. Later tests change the
 * canvas's scale mode or the application's screen size and safe area and ask again, so the answers
 * must follow the current state without the widgets being rebuilt.
 */
#include <string>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/UiClasses.h"
#include "platform/ui/UiLayout.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::ui::Rect;
using engine::ui::RectTransform;
using engine::ui::UiLayout;

// Filled by position in the case tables, so the field order matters: all five are vec2, and
// swapping two would still compile.
struct Layout {
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

void Apply(RectTransform& rt, const Layout& l) {
  rt.anchorMin = l.anchorMin;
  rt.anchorMax = l.anchorMax;
  rt.pivot = l.pivot;
  rt.anchoredPosition = l.anchoredPosition;
  rt.sizeDelta = l.sizeDelta;
}

// std::to_string prints six decimals, so comparing two of these strings compares rectangles to
// that precision and prints both on failure. A missing rectangle gives "none", which never equals
// a real one.
std::string Show(const std::optional<Rect>& r) {
  if (!r) return "none";
  return "(" + std::to_string(r->min.x) + "," + std::to_string(r->min.y) + ")-(" + std::to_string(r->max.x) + "," +
         std::to_string(r->max.y) + ")";
}

class UiLayoutTest : public EngineTest {
 protected:
  UiLayoutTest() {
    engine::ui::RegisterUiClasses(registry);
    canvas = engine.CreateObject("HUD");
    canvas->AddComponent<engine::ui::Canvas>()->referenceResolution = {1000, 500};
  }
  SceneObject& Widget(SceneObject& parent, const std::string& name, const Layout& layout) {
    SceneObject& o = Child(parent, name);
    Apply(*o.AddComponent<RectTransform>(), layout);
    return o;
  }
  SceneObject* canvas = nullptr;
};

TEST_F(UiLayoutTest, AnchorsPivotAndOffsetsPlaceARectInItsCanvas) {
  struct Case {
    const char* name;
    Layout layout;
    Rect expected;
  };
  // The size is the anchor span times the canvas size, plus sizeDelta; the rectangle's pivot then
  // sits at the anchor plus anchoredPosition. In the last case the size is 100 x 40 and the anchor
  // (500, 250), so the left edge is 500 - 0.25 * 100 = 475 and the bottom edge 250 - 0.75 * 40 =
  // 220.
  const Case cases[] = {
      {"centred, default", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}}, {{450, 200}, {550, 300}}},
      {"bottom-left corner", {{0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}}, {{10, 20}, {40, 60}}},
      {"top-right corner, pivot top-right", {{1, 1}, {1, 1}, {1, 1}, {-5, -5}, {50, 50}}, {{945, 445}, {995, 495}}},
      {"stretched with a 10 px margin", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}}, {{10, 10}, {990, 490}}},
      {"bar along the top", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}}, {{0, 410}, {1000, 490}}},
      {"pivot off centre shifts the rect",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {100, 40}},
       {{475, 220}, {575, 260}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& w = Widget(*canvas, c.name, c.layout);
    EXPECT_EQ(Show(UiLayout::RectOf(w)), Show(c.expected));
  }
}

TEST_F(UiLayoutTest, ChildrenLayOutInsideTheirParentAndScaleWithIt) {
  SceneObject& panel = Widget(*canvas, "Panel", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
  SceneObject& badge = Widget(panel, "Badge", {{1, 1}, {1, 1}, {1, 1}, {0, 0}, {20, 20}});
  SceneObject& holder = Child(panel, "Holder");  // no RectTransform: fills its parent
  // The anchors stretch over Holder's 200 x 100 and sizeDelta takes 10 off the total, which a
  // centred pivot splits into 5 per side.
  SceneObject& inner = Widget(holder, "Inner", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-10, -10}});
  EXPECT_EQ(Show(UiLayout::RectOf(badge)), Show(Rect{{280, 180}, {300, 200}}));
  EXPECT_EQ(Show(UiLayout::RectOf(holder)), Show(Rect{{100, 100}, {300, 200}}));
  EXPECT_EQ(Show(UiLayout::RectOf(inner)), Show(Rect{{105, 105}, {295, 195}}));
  EXPECT_EQ(Show(UiLayout::RectOf(*canvas)), Show(Rect{{0, 0}, {1000, 500}}));

  panel.transform().localScale = {2, 0.5f, 1};  // about the panel's pivot, its bottom-left corner
  EXPECT_EQ(Show(UiLayout::RectOf(panel)), Show(Rect{{100, 100}, {500, 150}}));
  // The badge scales with its parent: 20 x 20 becomes 40 x 10, still held in the panel's top-right
  // corner, now at (500, 150).
  EXPECT_EQ(Show(UiLayout::RectOf(badge)), Show(Rect{{460, 140}, {500, 150}}));
  panel.transform().localPosition = {300, 300, 0};
  EXPECT_EQ(Show(UiLayout::RectOf(panel)), Show(Rect{{100, 100}, {500, 150}}))
      << "the Transform position does not move widgets";

  // An object under no canvas has no rectangle at all, rather than an empty one.
  EXPECT_EQ(UiLayout::RectOf(*engine.CreateObject("World")), std::nullopt);
}

TEST_F(UiLayoutTest, ScreenPointsMapOntoTheStretchedCanvas) {
  const auto& c = *canvas->GetComponent<engine::ui::Canvas>();
  // Stretching gives the axes separate factors: 1200 / 2400 * 1000 = 500 and 270 / 1080 * 500 =
  // 125.
  glm::vec2 p = UiLayout::ScreenToCanvas({1200, 270}, {2400, 1080}, c);
  EXPECT_FLOAT_EQ(p.x, 500);
  EXPECT_FLOAT_EQ(p.y, 125);
}

}  // namespace
}  // namespace enginetest

namespace enginetest {
namespace {

// A canvas that scales with the screen keeps its widgets' shape: one scale for both axes, and a
// rectangle of the screen's own shape to which the anchors hold.
TEST_F(UiLayoutTest, ScaleWithScreenSizeKeepsTheAspectAndHoldsAnchorsToTheEdges) {
  auto* hud = canvas->GetComponent<engine::ui::Canvas>();
  hud->scaleMode = engine::ui::CanvasScaleMode::ScaleWithScreenSize;
  SceneObject& corner = Widget(*canvas, "Pause", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}});
  // The canvas size is the screen divided by the scale. At 500 x 1000 the width ratio is 0.5 and
  // the height ratio 2: match 0 gives 500 / 0.5 = 1000 across, match 1 gives 1000 / 2 = 500 up,
  // and halfway on a log scale is sqrt(0.5 * 2) = 1.
  struct Case {
    glm::vec2 screen;
    float match;
    glm::vec2 size;  // the canvas rectangle, reference pixels
  } cases[] = {
      {{2000, 1000}, 0.5f, {1000, 500}},  // the reference's shape: as designed
      {{500, 1000}, 0.5f, {500, 1000}},   // portrait: halfway on a log scale, scale 1
      {{500, 1000}, 0.0f, {1000, 2000}},  // match widths
      {{500, 1000}, 1.0f, {250, 500}},    // match heights
      {{2400, 1080}, 1.0f, {1111.11f, 500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y << " match " << c.match);
    // Size and RectOf take no screen argument, so the application's screen size must be set before
    // they are asked.
    engine.application().screenSize = c.screen;
    hud->matchWidthOrHeight = c.match;
    glm::vec2 scale = hud->ScaleFor(c.screen);
    EXPECT_FLOAT_EQ(scale.x, scale.y) << "text is never squashed";
    EXPECT_NEAR(hud->Size().x, c.size.x, 0.01f);
    EXPECT_NEAR(hud->Size().y, c.size.y, 0.01f);
    std::optional<Rect> r = UiLayout::RectOf(corner);
    ASSERT_TRUE(r);
    EXPECT_NEAR(r->max.x, c.size.x - 10, 0.01f) << Show(r);
    EXPECT_NEAR(r->max.y, c.size.y - 10, 0.01f) << Show(r);
    EXPECT_NEAR(r->size().x, 100, 0.01f);
    glm::vec2 mapped = UiLayout::ScreenToCanvas(c.screen, c.screen, *hud);
    EXPECT_NEAR(mapped.x, c.size.x, 0.01f);
  }
  hud->scaleMode = engine::ui::CanvasScaleMode::Expand;
  // Expand uses the smaller of the two ratios, so the whole reference fits: min(0.5, 2) = 0.5
  // here, and min(3, 2) = 2 on the next line.
  EXPECT_EQ(hud->SizeFor({500, 1000}), glm::vec2(1000, 2000)) << "expand: the reference fits across";
  EXPECT_EQ(hud->SizeFor({3000, 1000}), glm::vec2(1500, 500)) << "expand: the reference fits up and down";
  // The application's screen is still 2400 x 1080 from the last case, and stretching must ignore
  // its shape.
  hud->scaleMode = engine::ui::CanvasScaleMode::StretchToScreen;
  EXPECT_EQ(hud->Size(), glm::vec2(1000, 500)) << "stretching keeps the reference rectangle";
}

TEST_F(UiLayoutTest, SafeAreaKeepsWidgetsClearOfTheNotch) {
  auto* hud = canvas->GetComponent<engine::ui::Canvas>();
  hud->scaleMode = engine::ui::CanvasScaleMode::ScaleWithScreenSize;
  // The test leaves matchWidthOrHeight alone, so scale 1 depends on its default being halfway.
  engine.application().screenSize = {500, 1000};  // canvas 500 x 1000 at scale 1
  engine.application().safeAreaMin = {0, 50};     // a home bar below
  engine.application().safeAreaMax = {500, 920};  // a notch above
  SceneObject& safe = Child(*canvas, "Safe");
  safe.AddComponent<engine::ui::SafeArea>();
  // Pinned to the top-left of the safe rectangle, whose top is 920, so 40 of height leaves the
  // bottom at 880.
  SceneObject& top = Widget(safe, "Cash", {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 40}});
  EXPECT_EQ(Show(UiLayout::RectOf(top)), Show(Rect{{0, 880}, {100, 920}}));
  canvas->AddComponent<engine::ui::SafeArea>();  // on the canvas itself: everything on it
  SceneObject& direct = Widget(*canvas, "Hint", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 30}});
  EXPECT_EQ(Show(UiLayout::RectOf(direct)), Show(Rect{{0, 50}, {500, 80}}));
  // Equal corners at zero stand for "not set"; taken literally, they would squeeze the widgets
  // into an empty rectangle.
  engine.application().safeAreaMin = engine.application().safeAreaMax = glm::vec2(0.0f);
  EXPECT_EQ(Show(UiLayout::RectOf(direct)), Show(Rect{{0, 0}, {500, 30}})) << "no safe area: the whole screen";
}

}  // namespace
}  // namespace enginetest
