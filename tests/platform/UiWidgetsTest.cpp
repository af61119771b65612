/*
 * Checks how images, canvas groups, sliders and toggles take new values and whom they tell. Values
 * arrive in two ways, through setters as code would and through registered fields as content
 * would, and both must clamp and notify alike. Listeners collect what they hear in local lists,
 * while wired calls reach a Gauge component that notes them in the fixture's journal.
 * SceneResolver turns the target names in wired entries into scene objects.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiClasses.h"

namespace enginetest {
namespace {

using engine::SceneObject;
using engine::ui::Image;
using engine::ui::Slider;
using engine::ui::Toggle;
using nlohmann::json;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A target for wired calls: notes each call as "Name(argument)".
class Gauge : public engine::Component {
 public:
  // The engine creates the component, so the journal is set afterwards, by MakeGauge; until then
  // calls go unrecorded.
  Journal* journal = nullptr;
  void SetLevel(float level) { Note("SetLevel(" + Short(level) + ")"); }
  void SetFlag(bool flag) { Note(std::string("SetFlag(") + (flag ? "true" : "false") + ")"); }
  void Ping() { Note("Ping()"); }

  // These strings are what wired entries give as "component" and "operation", so they must match
  // the JSON in the tests below.
  static void Register(engine::ComponentRegistry& registry) {
    registry.Add<Gauge>("Gauge")
        .Operation("SetLevel", &Gauge::SetLevel)
        .Operation("SetFlag", &Gauge::SetFlag)
        .Operation("Ping", &Gauge::Ping);
  }

 private:
  // Trims std::to_string's six decimals: 0.75 comes as "0.750000" and leaves as "0.75", while 1
  // shrinks to "1." and then "1". The decimal point stops the trimming, so 10 does not become 1.
  static std::string Short(float v) {
    std::string s = std::to_string(v);
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.') s.pop_back();
    return s;
  }
  void Note(const std::string& call) {
    if (journal) journal->push_back(call);
  }
};

// Resolves content references as paths from the scene root.
class SceneResolver : public engine::ReferenceResolver {
 public:
  explicit SceneResolver(engine::Engine& engine) : engine_(engine) {}
  // A reference that is not a string fails like an unknown name. dump() keeps the JSON quotes,
  // hence the quoted "Nowhere" in the expected error further down.
  SceneObject* ResolveObject(const json& reference, std::string& error) override {
    SceneObject* o = reference.is_string() ? engine_.Find(reference.get<std::string>()) : nullptr;
    if (!o) error = "no object " + reference.dump();
    return o;
  }

 private:
  engine::Engine& engine_;
};

class UiWidgetsTest : public EngineTest {
 protected:
  UiWidgetsTest() {
    engine::ui::RegisterUiClasses(registry);
    Gauge::Register(registry);
  }

  // Reads `value` into the registered field as content would; "" on success, else "POINTER: MESSAGE".
  std::string ReadField(engine::Component& component, const std::string& field, const json& value) {
    // typeid on a reference to a polymorphic object gives its real class, so one helper serves all
    // the widgets.
    const engine::ClassInfo* cls = registry.FindByType(typeid(component));
    const engine::FieldInfo* info = cls ? cls->FindField(field) : nullptr;
    if (!info) return "no field " + field;
    engine::FieldContext ctx;
    ctx.resolver = &resolver;
    ctx.registry = &registry;
    // The starting point for error locations; reading a list extends it, as in
    // "/onValueChanged/1/argument".
    ctx.pointer = "/" + field;
    if (info->read(component, value, ctx)) return "";
    return ctx.errorPointer + ": " + ctx.error;
  }
  // Needs a registered class and an existing field; unlike ReadField, it does not report a missing
  // one.
  json WriteField(const engine::Component& component, const std::string& field) {
    return registry.FindByType(typeid(component))->FindField(field)->write(component);
  }

  // A slider laid out as content builds one, in the scene: Background, Fill Area/Fill, Handle Slide Area/Handle.
  Slider& MakeSlider() {
    SceneObject& root = *engine.CreateObject("Slider");
    // The order counts: child(1) and child(2) below pick out the fill area and the handle area by
    // position.
    for (const char* area : {"Background", "Fill Area", "Handle Slide Area"}) Child(root, area);
    Child(*root.child(1), "Fill").AddComponent<engine::ui::RectTransform>();
    Child(*root.child(2), "Handle").AddComponent<engine::ui::RectTransform>();
    // Added after its parts exist. Nothing here hands it the fill or the handle, so it has to find
    // them among its children.
    return *root.AddComponent<Slider>();
  }
  Gauge& MakeGauge() {
    Gauge* gauge = engine.CreateObject("Gauge")->AddComponent<Gauge>();
    gauge->journal = &journal;
    return *gauge;
  }

  SceneResolver resolver{engine};
};

TEST_F(UiWidgetsTest, FillAmountAndGroupAlphaStayWithinZeroToOneOnEveryWrite) {
  struct Case {
    float written, expected;
  };
  // NaN fails every comparison, so an ordinary min/max clamp can let it through; it must come out
  // as 0.
  const Case cases[] = {{0.25f, 0.25f},       {0.0f, 0.0f}, {1.0f, 1.0f},
                        {-0.5f, 0.0f},        {1.5f, 1.0f}, {std::numeric_limits<float>::infinity(), 1.0f},
                        {std::nanf(""), 0.0f}};
  Image& image = *engine.CreateObject("Image")->AddComponent<Image>();
  auto& group = *engine.CreateObject("Group")->AddComponent<engine::ui::CanvasGroup>();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.written);
    image.SetFillAmount(c.written);
    EXPECT_EQ(image.fillAmount(), c.expected);
    group.SetAlpha(c.written);
    EXPECT_EQ(group.alpha(), c.expected);
    if (std::isfinite(c.written)) {  // JSON has no NaN or infinity
      // Moves the value to one that no case expects, so the next check can pass only if the field
      // write took effect.
      image.SetFillAmount(0.5f);
      EXPECT_EQ(ReadField(image, "fillAmount", c.written), "");
      EXPECT_EQ(image.fillAmount(), c.expected) << "a content or runner write is clamped too";
    }
  }
  image.SetFillAmount(0.3f);
  EXPECT_EQ(ReadField(image, "fillAmount", "full"), "/fillAmount: expected a number");
  EXPECT_EQ(image.fillAmount(), 0.3f) << "a failed read changes nothing";
}

TEST_F(UiWidgetsTest, SliderNotifiesOncePerChangeOfItsClampedValue) {
  Slider& slider = MakeSlider();
  std::vector<float> heard;
  slider.onValueChanged.AddListener([&](float v) { heard.push_back(v); });

  slider.SetValue(0.5f);
  slider.SetValue(0.5f);
  EXPECT_THAT(heard, ElementsAre(0.5f)) << "the same value again is no change";
  // The range has not been set yet, so the default maximum of 1 applies: 5 becomes 1, and 7
  // becomes 1 again.
  slider.SetValue(5.0f);
  slider.SetValue(7.0f);
  EXPECT_THAT(heard, ElementsAre(0.5f, 1.0f)) << "both clamp to maxValue: one change";
  // Changes the value silently, so the list next grows by 0.75 alone and 0.25 never appears in it.
  slider.SetValueWithoutNotify(0.25f);
  EXPECT_EQ(slider.value(), 0.25f);
  EXPECT_EQ(ReadField(slider, "value", 0.75), "");
  EXPECT_THAT(heard, ElementsAre(0.5f, 1.0f, 0.75f)) << "a field write notifies like code";
  slider.SetMaxValue(0.5f);
  EXPECT_THAT(heard, ElementsAre(0.5f, 1.0f, 0.75f, 0.5f)) << "a shrinking range moves the value";

  slider.wholeNumbers = true;
  // Widening the range may itself round the old 0.5 and notify, so from here just the last value
  // heard is checked, not the whole list.
  slider.SetMaxValue(10.0f);
  slider.SetValue(3.4f);
  EXPECT_EQ(slider.value(), 3.0f);
  EXPECT_EQ(heard.back(), 3.0f);
}

TEST_F(UiWidgetsTest, SliderMovesItsFillAndHandleWithTheValue) {
  Slider& slider = MakeSlider();
  auto* fill = slider.sceneObject().Find("Fill Area/Fill")->GetComponent<engine::ui::RectTransform>();
  auto* handle = slider.sceneObject().Find("Handle Slide Area/Handle")->GetComponent<engine::ui::RectTransform>();
  slider.SetMaxValue(4.0f);
  // 1 in a range of 0 to 4 is a quarter. The fill stretches from 0 to 0.25, while both of the
  // handle's x anchors sit at 0.25, so it marks a point.
  slider.SetValue(1.0f);
  EXPECT_EQ(fill->anchorMin, glm::vec2(0.0f, 0.0f));
  EXPECT_EQ(fill->anchorMax, glm::vec2(0.25f, 1.0f));
  EXPECT_EQ(handle->anchorMin, glm::vec2(0.25f, 0.0f));
  EXPECT_EQ(handle->anchorMax, glm::vec2(0.25f, 1.0f));

  // The direction is a plain field, and the SetValue after it places the parts anew. At 3 / 4 the
  // fill hangs from the top, y = 1, down to 1 - 0.75 = 0.25.
  slider.direction = engine::ui::SliderDirection::TopToBottom;
  slider.SetValue(3.0f);
  EXPECT_EQ(fill->anchorMin, glm::vec2(0.0f, 0.25f));
  EXPECT_EQ(fill->anchorMax, glm::vec2(1.0f, 1.0f));
}

TEST_F(UiWidgetsTest, ContentBuildStoresValuesSilentlyAndClampsOnWaking) {
  // Read before its range, as content may list fields in any order.
  SceneObject& staged = Stage("Volume");
  auto& slider = *staged.AddComponent<Slider>();
  auto& toggle = *staged.AddComponent<Toggle>();
  int notices = 0;
  slider.onValueChanged.AddListener([&](float) { ++notices; });
  toggle.onValueChanged.AddListener([&](bool) { ++notices; });
  // 5 is above the default maximum of 1. Clamping during the read would lose it before maxValue
  // arrives on the next line, so the check has to wait until the object wakes.
  EXPECT_EQ(ReadField(slider, "value", 5), "");
  EXPECT_EQ(ReadField(slider, "maxValue", 10), "");
  EXPECT_EQ(ReadField(toggle, "isOn", true), "");
  LoadStaged();
  EXPECT_EQ(slider.value(), 5.0f);
  EXPECT_TRUE(toggle.isOn());
  EXPECT_EQ(notices, 0) << "building a scene notifies nobody";

  SceneObject& late = Stage("Late");
  auto& tooHigh = *late.AddComponent<Slider>();
  // The same value, but no maxValue follows, so waking cuts it to 1.
  EXPECT_EQ(ReadField(tooHigh, "value", 5), "");
  LoadStaged("Second");
  EXPECT_EQ(tooHigh.value(), 1.0f) << "clamped to the default range when it woke";
}

TEST_F(UiWidgetsTest, ToggleNotifiesOnlyWhenItsValueChanges) {
  SceneObject& object = *engine.CreateObject("Toggle");
  Toggle& toggle = *object.AddComponent<Toggle>();
  auto* check = Child(object, "Checkmark").AddComponent<Image>();
  toggle.graphic = check;
  std::vector<bool> heard;
  toggle.onValueChanged.AddListener([&](bool v) { heard.push_back(v); });

  // A new toggle is already off, so this is no change.
  toggle.SetIsOn(false);
  EXPECT_THAT(heard, IsEmpty());
  toggle.SetIsOn(true);
  toggle.SetIsOn(true);
  EXPECT_THAT(heard, ElementsAre(true));
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(ReadField(toggle, "isOn", false), "");
  EXPECT_THAT(heard, ElementsAre(true, false));
  EXPECT_FALSE(check->enabled()) << "the checkmark shows only while on";
  // Silent means that listeners hear nothing; the checkmark must still follow.
  toggle.SetIsOnWithoutNotify(true);
  EXPECT_THAT(heard, ElementsAre(true, false));
  EXPECT_TRUE(check->enabled());
}

TEST_F(UiWidgetsTest, WiredEntriesWithoutArgumentReceiveTheNewValue) {
  MakeGauge();
  Slider& slider = MakeSlider();
  // The first entry has no argument and gets the slider's value, the second keeps its fixed 0.125,
  // and Ping takes none.
  json calls = json::array({
      {{"target", "Gauge"}, {"component", "Gauge"}, {"operation", "SetLevel"}},
      {{"target", "Gauge"}, {"component", "Gauge"}, {"operation", "SetLevel"}, {"argument", 0.125}},
      {{"target", "Gauge"}, {"component", "Gauge"}, {"operation", "Ping"}},
  });
  ASSERT_EQ(ReadField(slider, "onValueChanged", calls), "");
  // Writes to the same journal as the gauge, which shows that wired calls run before listeners
  // added in code. It must also stay out of the list written back below.
  slider.onValueChanged.AddListener([&](float v) { journal.push_back("listener " + std::to_string(int(v * 100))); });
  slider.SetValue(0.75f);
  EXPECT_THAT(journal, ElementsAre("SetLevel(0.75)", "SetLevel(0.125)", "Ping()", "listener 75"));
  EXPECT_EQ(WriteField(slider, "onValueChanged"), calls) << "written back as designed";

  SceneObject& panel = *engine.CreateObject("Panel");
  Toggle& toggle = *engine.CreateObject("Switch")->AddComponent<Toggle>();
  // Without a "component", the operation belongs to the object itself, here SetActive.
  ASSERT_EQ(ReadField(toggle, "onValueChanged",
                      json::array({{{"target", "Panel"}, {"operation", "SetActive"}},
                                   {{"target", "Gauge"}, {"component", "Gauge"}, {"operation", "SetFlag"}}})),
            "");
  // Drops the notes from the slider's calls, so that only the toggle's are compared.
  journal.clear();
  toggle.SetIsOn(true);
  toggle.SetIsOn(false);
  EXPECT_FALSE(panel.activeSelf()) << "SetActive without an argument follows the toggle";
  EXPECT_THAT(journal, ElementsAre("SetFlag(true)", "SetFlag(false)"));
}

TEST_F(UiWidgetsTest, BadValueEventEntriesNameWhereAndLeaveTheListAsItWas) {
  MakeGauge();
  Slider& slider = MakeSlider();
  // This valid entry takes index 0, so the bad one added in each case is reported at index 1.
  json good = json::array({{{"target", "Gauge"}, {"component", "Gauge"}, {"operation", "Ping"}}});
  ASSERT_EQ(ReadField(slider, "onValueChanged", good), "");
  struct Case {
    json entry;
    std::string error;
  };
  // SetFlag without an argument fails here although a toggle accepts it: a slider passes on a
  // float, which cannot stand in for the bool.
  const Case cases[] = {
      {{{"target", "Gauge"}, {"component", "Gauge"}, {"operation", "SetFlag"}},
       "/onValueChanged/1/argument: operation 'SetFlag' needs a bool argument"},
      {{{"target", "Gauge"}, {"operation", "SetActive"}},
       "/onValueChanged/1/argument: operation 'SetActive' needs a bool argument"},
      {{{"target", "Gauge"}, {"component", "Gauge"}, {"operation", "Fly"}},
       "/onValueChanged/1/operation: class Gauge has no operation 'Fly'"},
      {{{"target", "Nowhere"}, {"component", "Gauge"}, {"operation", "SetLevel"}},
       "/onValueChanged/1/target: no object \"Nowhere\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry.dump());
    json list = good;
    list.push_back(c.entry);
    EXPECT_EQ(ReadField(slider, "onValueChanged", list), c.error);
    // One bad entry rejects the whole list. The valid entry before it must not be added a second
    // time, nor the old list be emptied.
    EXPECT_EQ(WriteField(slider, "onValueChanged"), good);
  }
}

}  // namespace
}  // namespace enginetest
