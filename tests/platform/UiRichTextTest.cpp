/*
 * Checks rich-text markup, first in the parser alone and then through a Text label. The parser
 * tests compare the characters that show, the number of unknown tags and the style of single
 * characters. The label test then follows the same text through the visible-character limit, the
 * warning log and the widget that a recording renderer receives.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Fixtures.h"
#include "platform/render/RecordingRenderer.h"
#include "platform/render/SceneRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiClasses.h"

namespace enginetest {
namespace {

using engine::ui::RichText;

struct ParseCase {
  const char* markup;
  const char* plain;  // what shows
  std::size_t unknown;
};

TEST(RichTextTest, TagsNeverShowOrCountAndUnknownOnesAreText) {
  // A tag with a bad value stays as text, and its closing tag then has nothing to close, so the
  // nocolour case counts 2. In "<<b>x" the first bracket is plain text and not an unknown tag,
  // because a new tag starts right after it.
  const ParseCase cases[] = {
      {"plain", "plain", 0},
      {"<b>bold</b> and <i>it</i>", "bold and it", 0},
      {"<color=#FF8800>o</color><color=red>r</color><color=\"#00FF0080\">g</color>", "org", 0},
      {"<size=48>big</size><size=50%>small</size>", "bigsmall", 0},
      {"<B>caps</B>", "caps", 0},
      {"<b>left open", "left open", 0},
      {"<wave>hi</wave>", "<wave>hi</wave>", 2},
      {"a < b > c", "a < b > c", 1},
      {"</b>closed", "</b>closed", 1},
      {"<color=nocolour>x</color>", "<color=nocolour>x</color>", 2},
      {"<size=-3>x", "<size=-3>x", 1},
      {"<b=1>x", "<b=1>x", 1},
      {"<<b>x", "<x", 0},
      {"é<i>ü</i>", "éü", 0},
      {"<", "<", 0},
  };
  for (const ParseCase& c : cases) {
    RichText parsed = RichText::Parse(c.markup);
    EXPECT_EQ(parsed.PlainText(), c.plain) << c.markup;
    EXPECT_EQ(parsed.unknownTags().size(), c.unknown) << c.markup;
  }
  EXPECT_EQ(RichText::Parse("é<i>ü</i>").visibleCount(), 2u) << "characters, not bytes";
  EXPECT_EQ(RichText::Parse("<b>x</b>", false).PlainText(), "<b>x</b>") << "markup off";
}

TEST(RichTextTest, EachCharacterCarriesTheTagsOpenAroundIt) {
  RichText t = RichText::Parse("a<b>b<i>c</b>d</i><size=200%><color=#FF000080>e</color><size=10>f</size>g");
  ASSERT_EQ(t.visibleCount(), 7u);
  // A character holds an index into the list of styles, not a style of its own.
  auto style = [&](std::size_t i) { return t.styles()[t.characters()[i].style]; };
  EXPECT_EQ(style(0), RichText::Style{});
  EXPECT_TRUE(style(1).bold && !style(1).italic);
  EXPECT_TRUE(style(2).bold && style(2).italic);
  EXPECT_TRUE(!style(3).bold && style(3).italic) << "</b> closes the bold inside the italic";
  EXPECT_TRUE(style(4).hasColor);
  EXPECT_FLOAT_EQ(style(4).color.r, 1.0f);
  EXPECT_NEAR(style(4).color.a, 128.0f / 255.0f, 1e-6);
  EXPECT_FLOAT_EQ(style(4).SizeFor(20), 40) << "percent of the label's size";
  EXPECT_FLOAT_EQ(style(5).SizeFor(20), 10) << "pixels replace it";
  // Closing the inner size returns to the enclosing one, 200% of 20, and not to the label's own
  // size.
  EXPECT_FLOAT_EQ(style(6).SizeFor(20), 40);
  EXPECT_FALSE(style(6).hasColor);
}

class RichLabelTest : public EngineTest {
 protected:
  RichLabelTest() { engine::ui::RegisterUiClasses(registry); }
};

TEST_F(RichLabelTest, VisibleCountLimitsWhatShowsAndUnknownTagsWarnOnceNamingTheLabel) {
  auto& canvas = Stage("HUD");
  canvas.AddComponent<engine::ui::Canvas>();
  auto& box = Child(canvas, "Box");
  auto* label = box.AddComponent<engine::ui::Text>();
  LoadStaged();
  label->text = "<b>Stop</b> <color=red>there</color>";
  EXPECT_EQ(label->characterCount(), 10);
  EXPECT_EQ(label->visibleText(), "Stop there");
  label->maxVisibleCharacters = 3;
  EXPECT_EQ(label->visibleText(), "Sto");
  label->maxVisibleCharacters = 99;
  EXPECT_EQ(label->visibleCharacters(), 10);

  engine::render::RecordingRenderer recorder;
  // Nothing calls the renderer directly: once built over the engine, it draws during Step.
  engine::render::SceneRenderer renderer(engine, recorder);
  label->maxVisibleCharacters = 4;
  // Three unknown tags here and one more in the next text still make a single warning, which names
  // the first.
  label->text = "<wave>Hi</wave> <blink>";
  engine.Step(kFrame);
  label->text = "<wave>again";
  engine.Step(kFrame);
  EXPECT_EQ(log.Count("unknown rich-text tag"), 1);
  EXPECT_TRUE(log.Contains("warning: Text on 'HUD/Box': unknown rich-text tag '<wave>' shows as text"));
  // Two frames were drawn but one widget is held, so the recorder keeps the latest frame and does
  // not add them up.
  ASSERT_EQ(recorder.widgets.size(), 1u);
  // The renderer gets the whole text with the limit beside it; cutting the text is left to the
  // drawing side.
  EXPECT_EQ(recorder.widgets[0].draw.visibleCharacters, 4);
  EXPECT_EQ(recorder.widgets[0].text, "<wave>again");
  // Unknown tags count against the limit like other text: four characters end inside the tag.
  EXPECT_EQ(label->visibleText(), "<wav");
}

}  // namespace
}  // namespace enginetest
