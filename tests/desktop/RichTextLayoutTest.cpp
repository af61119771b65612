// Rich labels as the desktop renderer lays them out and batches them.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "backends/gl/FontAtlas.h"
#include "backends/gl/RichTextLayout.h"
#include "backends/gl/UiBatch.h"
#include "platform/render/UiDraw.h"
#include "platform/ui/RichText.h"

namespace {

using backends::RichTextLayout;
using engine::ui::Rect;
using engine::ui::RichText;
using engine::ui::TextAnchor;

// Shares one atlas between the tests. The static pointer owns it from release() until the suite's
// teardown deletes it.
class RichTextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    std::string path = backends::FontAtlas::FindDefaultFont();
    if (!path.empty()) font = backends::FontAtlas::Load(path, error).release();
    ASSERT_NE(font, nullptr) << "DejaVu Sans (fonts-dejavu-core) is needed: " << error;
  }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }
  static inline backends::FontAtlas* font = nullptr;
  const Rect box{{0, 0}, {600, 200}};
};

TEST_F(RichTextLayoutTest, TypedCharactersLandWhereTheWholeLineWouldPutThem) {
  RichText line = RichText::Parse("Report to the <b>desk</b>, officer <color=#FFCC00>Reyes</color>.");
  std::vector<RichTextLayout::Quad> all, typed;
  // The number before the output vector is how many visible characters to show; -1 shows the whole
  // text.
  RichTextLayout::Lay(*font, line, 32, box, TextAnchor::UpperLeft, -1, all);
  // Nine characters counts the space in "Report to", which uses up a place but gives no quad.
  RichTextLayout::Lay(*font, line, 32, box, TextAnchor::UpperLeft, 9, typed);
  ASSERT_EQ(all.size(), line.visibleCount() - 5) << "five spaces draw nothing";
  ASSERT_EQ(typed.size(), 8u) << "'Report to': one space";
  // Equal rectangles mean that letters already shown do not move while the rest is typed in.
  for (std::size_t i = 0; i < typed.size(); ++i) EXPECT_EQ(typed[i].rect, all[i].rect) << i;
  // "desk" is bold, "Reyes" coloured; nothing else is.
  int bold = 0, coloured = 0;
  for (const auto& q : all) {
    bold += q.bold;
    coloured += q.hasColor;
  }
  // The comma and the full stop stand outside the tags and must not be counted with the words
  // beside them.
  EXPECT_EQ(bold, 4);
  EXPECT_EQ(coloured, 5);
  // Zero shows nothing, unlike -1, and clears the quads left from the call before.
  RichTextLayout::Lay(*font, line, 32, box, TextAnchor::UpperLeft, 0, typed);
  EXPECT_TRUE(typed.empty());
}

TEST_F(RichTextLayoutTest, BiggerCharactersMakeTheirLineTallerAndTheBatchDrawsStyles) {
  std::vector<RichTextLayout::Quad> plain, big;
  RichTextLayout::Lay(*font, RichText::Parse("a\nb"), 30, box, TextAnchor::UpperLeft, -1, plain);
  RichTextLayout::Lay(*font, RichText::Parse("<size=60>a</size>\nb"), 30, box, TextAnchor::UpperLeft, -1, big);
  ASSERT_EQ(plain.size(), 2u);
  ASSERT_EQ(big.size(), 2u);
  EXPECT_NEAR(big[0].rect.size().y, plain[0].rect.size().y * 2, 1.0f);
  // y grows upwards, so a lower line has the smaller max.y; the 60-point letter above pushes it
  // down by more than 20 pixels.
  EXPECT_LT(big[1].rect.max.y, plain[1].rect.max.y - 20) << "the second line moves down";

  RichText styled = RichText::Parse("<b>B</b><i>I</i><color=#FF000080>C</color>");
  engine::render::UiDraw draw;
  draw.kind = engine::render::UiDraw::Kind::Text;
  draw.rect = box;
  draw.canvasSize = {600, 200};
  draw.fontSize = 40;
  draw.alignment = TextAnchor::UpperLeft;
  draw.color = {1, 1, 1, 0.5f};
  // The draw only points at the parsed text, so styled has to outlive the AddText call.
  draw.richText = &styled;
  backends::UiBatch batch;
  batch.Begin({600, 200});
  batch.AddText(draw, *font, 7);
  const auto& v = batch.vertices();
  // Vertices 0 to 11 are the two copies of B, 12 to 17 the I, and 18 to 23 the C; the indices
  // below rely on this order.
  ASSERT_EQ(v.size(), 4u * 6u) << "bold draws twice";
  EXPECT_GT(v[6].position.x, v[0].position.x) << "the bold copy sits a little to the right";
  // The italic's first triangle: bottom-left, bottom-right, top-right.
  EXPECT_GT(v[14].position.x - v[13].position.x, 0.5f) << "the top of an italic leans right";
  EXPECT_FLOAT_EQ(v[18].color.r, 1.0f);
  EXPECT_FLOAT_EQ(v[18].color.g, 0.0f);
  // The tag's alpha 80 is hexadecimal, 128 of 255, so the result is about 0.251.
  EXPECT_NEAR(v[18].color.a, 0.5f * 128.0f / 255.0f, 1e-4) << "the tag's alpha times the label's";
}

}  // namespace
