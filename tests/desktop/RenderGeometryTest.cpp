/*
 * Checks the vertices the desktop renderer prepares: solid shapes, laid-out glyphs, and the
 * batched triangles of UI images, labels and markers. The font tests share one atlas, loaded once
 * for the suite, and lay text into a vector they reuse, each call replacing what was there. The
 * batch tests keep one order: Begin with the screen size in pixels, then the Add calls, then a
 * look at the vertices and runs. Rectangles are y-up, so the top edge of a box is max.y.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "backends/gl/FontAtlas.h"
#include "backends/gl/MeshGeometry.h"
#include "backends/gl/TextLayout.h"
#include "backends/gl/UiBatch.h"

namespace desktoptest {
namespace {

using backends::MeshGeometry;
using backends::TextLayout;
using backends::UiBatch;
using engine::render::MeshShape;
using engine::render::UiDraw;
using engine::ui::FillMethod;
using engine::ui::FillOrigin;
using engine::ui::Rect;
using engine::ui::TextAnchor;

TEST(MeshGeometryTest, UnitShapesHaveTheirSizesAndOutwardNormals) {
  struct Case {
    MeshShape shape;
    glm::vec3 extent;  // half size
  };
  // Half sizes: the capsule and the cylinder are 2 units tall with a radius of 0.5, and the plane
  // is a flat 10 x 10 square with no height.
  const Case cases[] = {{MeshShape::Box, {0.5f, 0.5f, 0.5f}},
                        {MeshShape::Sphere, {0.5f, 0.5f, 0.5f}},
                        {MeshShape::Capsule, {0.5f, 1.0f, 0.5f}},
                        {MeshShape::Cylinder, {0.5f, 1.0f, 0.5f}},
                        {MeshShape::Plane, {5.0f, 0.0f, 5.0f}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.shape));
    MeshGeometry g = MeshGeometry::Build(c.shape);
    ASSERT_FALSE(g.indices.empty());
    EXPECT_EQ(g.indices.size() % 3, 0u);
    // Started inside out, so the first vertex sets both corners.
    glm::vec3 low(1e9f), high(-1e9f);
    for (const auto& v : g.vertices) {
      low = glm::min(low, v.position);
      high = glm::max(high, v.position);
      EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
      // Outward: every shape is convex around its centre, the plane faces up.
      if (c.shape == MeshShape::Plane) {
        // The plane lies at y = 0, where the dot product used for the other shapes would be 0, so
        // its normal is compared directly.
        EXPECT_EQ(v.normal, glm::vec3(0, 1, 0));
      } else {
        // A box corner at (0.5, 0.5, 0.5) with the normal (1, 0, 0) gives 0.5; a face turned
        // inward would give -0.5.
        EXPECT_GT(glm::dot(v.normal, v.position), 0.0f);
      }
      EXPECT_TRUE(v.uv.x >= 0 && v.uv.x <= 1 && v.uv.y >= 0 && v.uv.y <= 1);
    }
    for (std::uint32_t i : g.indices) ASSERT_LT(i, g.vertices.size());
    EXPECT_LT(glm::length(high - c.extent), 1e-4f);
    // The low corner must be the exact opposite of the high one, which also proves the shape is
    // centred on the origin.
    EXPECT_LT(glm::length(low + c.extent), 1e-4f);
  }
}

// Holds the one atlas the font tests read. It is a raw static pointer taken over with release(),
// so the suite's teardown has to delete it.
class FontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    std::string path = backends::FontAtlas::FindDefaultFont();
    if (!path.empty()) font = backends::FontAtlas::Load(path, error).release();
    // With no font found, Load is not called: font stays null and the message ends without a
    // reason.
    ASSERT_NE(font, nullptr) << "DejaVu Sans (fonts-dejavu-core) is needed: " << error;
  }
  static void TearDownTestSuite() {
    delete font;
    font = nullptr;
  }
  // The bounding box of the laid-out glyphs.
  static Rect Bounds(const std::vector<TextLayout::Quad>& quads) {
    Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    for (const auto& q : quads) {
      r.min = glm::min(r.min, q.rect.min);
      r.max = glm::max(r.max, q.rect.max);
    }
    return r;
  }
  static inline backends::FontAtlas* font = nullptr;
};

// Two ways to fail: a path that cannot be opened, and a file that can be read but holds JSON. Both
// give a null atlas and put the reason in error.
TEST_F(FontTest, LoadingRefusesWhatIsNoFont) {
  std::string error;
  EXPECT_EQ(backends::FontAtlas::Load("/nonexistent/font.ttf", error), nullptr);
  EXPECT_EQ(error, "font '/nonexistent/font.ttf' cannot be read");
  EXPECT_EQ(backends::FontAtlas::Load(CHECKPOINT_SOURCE_DIR "/content/build.json", error), nullptr);
  EXPECT_THAT(error, ::testing::HasSubstr("not a TrueType font"));
}

TEST_F(FontTest, LabelsSitInTheirRectangleByAlignment) {
  const Rect box{{100, 100}, {700, 300}};
  std::vector<TextLayout::Quad> quads;
  struct Case {
    TextAnchor anchor;
    int column, row;  // 0 left/top, 1 centre, 2 right/bottom
  };
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},  {TextAnchor::UpperCenter, 1, 0},  {TextAnchor::UpperRight, 2, 0},
      {TextAnchor::MiddleLeft, 0, 1}, {TextAnchor::MiddleCenter, 1, 1}, {TextAnchor::MiddleRight, 2, 1},
      {TextAnchor::LowerLeft, 0, 2},  {TextAnchor::LowerCenter, 1, 2},  {TextAnchor::LowerRight, 2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    TextLayout::Lay(*font, "Mission", 40, box, c.anchor, quads);
    // One quad for each of the seven letters. The count also shows that Lay clears the quads of
    // the previous case.
    ASSERT_EQ(quads.size(), 7u);
    Rect ink = Bounds(quads);
    EXPECT_GE(ink.min.x, box.min.x - 4);
    EXPECT_LE(ink.max.x, box.max.x + 4);
    EXPECT_GE(ink.min.y, box.min.y - 12) << "descenders may dip below the line box";
    EXPECT_LE(ink.max.y, box.max.y);
    const float slack = 12;
    // Chooses which edge or centre to compare. For this box the columns expect x near 100, 400 and
    // 700.
    auto pick = [](int i, float a, float b, float c) { return i == 0 ? a : i == 1 ? b : c; };
    EXPECT_NEAR(pick(c.column, ink.min.x, ink.center().x, ink.max.x),
                pick(c.column, box.min.x, box.center().x, box.max.x), slack);
    // The rows take max.y first because y grows upwards: row 0 expects the ink's top near 300, row
    // 1 its centre near 200, and row 2 its bottom near 100.
    EXPECT_NEAR(pick(c.row, ink.max.y, ink.center().y, ink.min.y), pick(c.row, box.max.y, box.center().y, box.min.y),
                slack);
  }
  TextLayout::Lay(*font, "Mission", 40, box, TextAnchor::MiddleCenter, quads);
  const float width = Bounds(quads).size().x;
  TextLayout::Lay(*font, "Mission", 80, box, TextAnchor::MiddleCenter, quads);
  EXPECT_NEAR(Bounds(quads).size().x, 2 * width, 1.0f) << "glyphs scale with the font size";
}

TEST_F(FontTest, LongLinesWrapAtSpacesAndNewlinesBreak) {
  std::vector<TextLayout::Quad> quads;
  const Rect wide{{0, 0}, {2000, 400}}, narrow{{0, 0}, {150, 400}};
  TextLayout::Lay(*font, "Pick a verdict", 36, wide, TextAnchor::UpperLeft, quads);
  // The height of the glyphs on a single line, the measure for the wrapped texts below. It leaves
  // out the spacing between lines, so the limits sit under 2 and 3 times this height.
  const float oneLine = Bounds(quads).size().y;
  TextLayout::Lay(*font, "Pick a verdict", 36, narrow, TextAnchor::UpperLeft, quads);
  // "Pick a verdict" has 14 characters, two of them spaces, and wrapping must lose no letter.
  EXPECT_EQ(quads.size(), 12u) << "spaces draw nothing";
  Rect wrapped = Bounds(quads);
  EXPECT_GT(wrapped.size().y, oneLine * 1.8f) << "two lines";
  EXPECT_LE(wrapped.max.x, narrow.max.x);
  TextLayout::Lay(*font, "Pick\na\nverdict", 36, wide, TextAnchor::UpperLeft, quads);
  EXPECT_GT(Bounds(quads).size().y, oneLine * 2.5f) << "three lines";
  TextLayout::Lay(*font, "Unbreakable", 36, Rect{{0, 0}, {40, 100}}, TextAnchor::UpperLeft, quads);
  EXPECT_EQ(quads.size(), 11u) << "a word wider than the box stays whole";
  // The vector still holds the eleven quads of the word before, so an empty text must clear it and
  // not just add nothing.
  TextLayout::Lay(*font, "", 36, wide, TextAnchor::UpperLeft, quads);
  EXPECT_TRUE(quads.empty());
}

TEST(TextLayoutTest, DecodesUtf8AndLeavesOutRichTextTags) {
  // Known tags vanish, while other angle brackets stay as text. A broken UTF-8 sequence gives one
  // U+FFFD for each byte that cannot be used: the lone \xC3 gives one and keeps the space after
  // it, and the cut-off \xE2\x82 gives two.
  const std::pair<std::string, std::u32string> cases[] = {
      {"<b>Gate</b> <color=#FF0000>3</color>", U"Gate 3"},
      {"<size=40>Big</size> <i>x</i>", U"Big x"},
      {"a < b > c", U"a < b > c"},  // not tags
      {"<unknown>", U"<unknown>"},
      {"Caf\xC3\xA9 \xE2\x82\xAC", U"Caf\u00E9 \u20AC"},
      {"bad \xC3 byte", U"bad \uFFFD byte"},
      {"cut \xE2\x82", U"cut \uFFFD\uFFFD"},
  };
  for (const auto& [text, decoded] : cases) EXPECT_TRUE(TextLayout::Decode(text) == decoded) << text;
}

// Screen pixels covered by the batch's triangles.
float Area(const UiBatch& batch) {
  float area = 0;
  const auto& v = batch.vertices();
  // The vertices are a plain triangle list without indices, three to a triangle. Overlapping
  // triangles count twice, so a fill that drew a part of itself two times would show as too large
  // an area.
  for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
    glm::vec2 a = v[i + 1].position - v[i].position, b = v[i + 2].position - v[i].position;
    // Half the cross product of two edges; the absolute value makes the winding order irrelevant.
    // A 200 x 100 image in two triangles gives 10000 + 10000.
    area += std::abs(a.x * b.y - a.y * b.x) * 0.5f;
  }
  return area;
}

// The bounding box of the batch in screen pixels. An empty batch gives an inside-out box, so a
// case that draws nothing has to be checked by its vertices instead.
Rect Extent(const UiBatch& batch) {
  Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (const auto& v : batch.vertices()) {
    r.min = glm::min(r.min, v.position);
    r.max = glm::max(r.max, v.position);
  }
  return r;
}

// Compares the corners by distance, within a hundredth of a pixel, since scaled and swept
// positions carry rounding errors.
void ExpectNear(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_LT(glm::length(actual.min - expected.min), 0.01f) << what;
  EXPECT_LT(glm::length(actual.max - expected.max), 0.01f) << what;
}

TEST(UiBatchTest, ImagesShowThePartTheirFillAmountGivesStretchedToTheScreen) {
  // A 400 x 200 image on a 1920 x 1080 canvas, drawn on a 960 x 540 screen: 200 x 100 pixels.
  struct Case {
    FillMethod method;
    FillOrigin origin;
    float amount;
    float area;   // fraction of the image
    Rect extent;  // screen pixels
  };
  // The canvas is halved on this screen, so the rectangle (200, 100) to (600, 300) becomes (100,
  // 50) to (300, 150), with its centre at (200, 100).
  const Rect full{{100, 50}, {300, 150}};
  // Radial fills turn clockwise about the centre, and an eighth of a turn ends at a corner even
  // though the image is not square. From the left, 0.125 covers the triangle between the left
  // edge's middle, the upper left corner and the centre: 100 x 50 / 2 = 2500 pixels, an eighth of
  // 20000.
  const Case cases[] = {
      {FillMethod::Horizontal, FillOrigin::Left, 1.0f, 1.0f, full},
      {FillMethod::Horizontal, FillOrigin::Left, 0.25f, 0.25f, {{100, 50}, {150, 150}}},
      {FillMethod::Horizontal, FillOrigin::Right, 0.25f, 0.25f, {{250, 50}, {300, 150}}},
      {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, 0.5f, {{100, 50}, {300, 100}}},
      {FillMethod::Vertical, FillOrigin::Top, 0.5f, 0.5f, {{100, 100}, {300, 150}}},
      {FillMethod::Radial360, FillOrigin::Bottom, 0.5f, 0.5f, {{100, 50}, {200, 150}}},  // clockwise: the left half
      {FillMethod::Radial360, FillOrigin::Top, 0.25f, 0.25f, {{200, 100}, {300, 150}}},
      {FillMethod::Radial360, FillOrigin::Left, 0.125f, 0.125f, {{100, 100}, {200, 150}}},  // to the corner
      {FillMethod::Radial360, FillOrigin::Right, 0.875f, 0.875f, full},
      {FillMethod::Horizontal, FillOrigin::Left, 0.0f, 0.0f, {}},
  };
  UiBatch batch;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << static_cast<int>(c.method) << "/" << static_cast<int>(c.origin) << " "
                                      << c.amount);
    UiDraw draw;
    draw.rect = Rect{{200, 100}, {600, 300}};
    draw.canvasSize = {1920, 1080};
    draw.fillMethod = c.method;
    draw.fillOrigin = c.origin;
    draw.fillAmount = c.amount;
    // Begin drops the previous case's triangles; without it the areas would add up from case to
    // case.
    batch.Begin({960, 540});
    batch.AddImage(draw, 7);
    EXPECT_NEAR(Area(batch), c.area * 200 * 100, 0.5f);
    // Nothing is drawn, so there is no run to look at and no extent to compare.
    if (c.amount == 0) {
      EXPECT_TRUE(batch.vertices().empty());
      continue;
    }
    ASSERT_EQ(batch.runs().size(), 1u);
    EXPECT_EQ(batch.runs()[0].texture, 7u);
    ExpectNear(Extent(batch), c.extent, "extent");
  }
}

TEST(UiBatchTest, RadialFillsSweepClockwiseOrBackFromTheirOrigin) {
  UiDraw draw;
  draw.rect = Rect{{0, 0}, {200, 200}};
  draw.canvasSize = {200, 200};
  draw.fillMethod = FillMethod::Radial360;
  draw.fillOrigin = FillOrigin::Top;
  draw.fillAmount = 0.25f;
  UiBatch batch;
  batch.Begin({200, 200});
  batch.AddImage(draw, 0);
  ExpectNear(Extent(batch), Rect{{100, 100}, {200, 200}}, "clockwise from the top: the upper right quarter");
  draw.fillClockwise = false;
  // Started afresh, or the box would span both quarters. Canvas and screen have the same size
  // here, so the expected numbers are canvas units too.
  batch.Begin({200, 200});
  batch.AddImage(draw, 0);
  ExpectNear(Extent(batch), Rect{{0, 100}, {100, 200}}, "counter-clockwise: the upper left quarter");
}

// A hold ring: only the band between the ellipse the rectangle holds and the one ringThickness
// inside it, swept like any radial fill; nothing of the square's corners or middle.
TEST(UiBatchTest, RingFillsSweepABandAroundTheCentre) {
  UiDraw draw;
  draw.rect = Rect{{0, 0}, {200, 200}};
  draw.canvasSize = {200, 200};
  draw.fillMethod = FillMethod::Radial360;
  draw.fillOrigin = FillOrigin::Top;
  // The square holds a circle of radius 100, so the band's inner edge has radius 80.
  draw.ringThickness = 20;
  for (float amount : {0.25f, 1.0f}) {
    SCOPED_TRACE(amount);
    draw.fillAmount = amount;
    UiBatch batch;
    batch.Begin({200, 200});
    batch.AddImage(draw, 0);
    ASSERT_FALSE(batch.vertices().empty());
    for (const UiBatch::Vertex& v : batch.vertices()) {
      const float r = glm::distance(v.position, glm::vec2(100, 100));
      // A vertex at the centre (radius 0) or at a corner of the square (about 141) would mean a
      // filled wedge was drawn instead of a band.
      EXPECT_TRUE(std::abs(r - 100) < 0.01f || std::abs(r - 80) < 0.01f) << "a vertex off the band at radius " << r;
    }
    // The quarter band ends at (100, 200) and (200, 100), so its box is the whole upper right
    // quarter although the middle is empty.
    if (amount < 1) ExpectNear(Extent(batch), Rect{{100, 100}, {200, 200}}, "a quarter: the upper right");
    else
      ExpectNear(Extent(batch), Rect{{0, 0}, {200, 200}}, "full: all the way round");
  }
}

TEST_F(FontTest, BatchesKeepDrawOrderInRunsOfOneTexture) {
  UiBatch batch;
  batch.Begin({1920, 1080});
  UiDraw panel;
  panel.rect = Rect{{0, 0}, {1920, 1080}};
  UiDraw label = panel;
  label.kind = UiDraw::Kind::Text;
  label.text = "Pass";
  label.fontSize = 36;
  batch.AddImage(panel, UiBatch::kWhite);
  batch.AddImage(panel, UiBatch::kWhite);
  batch.AddText(label, *font, 9);
  batch.AddImage(panel, UiBatch::kWhite);
  // The two panels share a texture and merge into one run. The last panel has that texture too but
  // needs a run of its own, as joining the first would draw it beneath the label.
  ASSERT_EQ(batch.runs().size(), 3u);
  // Six vertices, two triangles, for each rectangle: 12 for the two panels, then 24 for the four
  // letters, so the third run starts at vertex 36.
  EXPECT_EQ(batch.runs()[0].count, 12u);
  EXPECT_EQ(batch.runs()[1].texture, 9u);
  EXPECT_EQ(batch.runs()[1].count, 4u * 6u);
  EXPECT_EQ(batch.runs()[2].first, batch.runs()[1].first + batch.runs()[1].count);
  label.color.a = 0;
  panel.color.a = 0;
  batch.Begin({1920, 1080});
  batch.AddText(label, *font, 9);
  batch.AddImage(panel, UiBatch::kWhite);
  EXPECT_TRUE(batch.vertices().empty()) << "invisible widgets add nothing";
}

TEST_F(FontTest, MarkersShowWhereAndHowFarTheirTargetIs) {
  UiDraw marker;
  marker.kind = UiDraw::Kind::Marker;
  // A 60 x 60 rectangle centred on (930, 530), the point the checks below measure from.
  marker.rect = Rect{{900, 500}, {960, 560}};
  marker.markerOnScreen = true;
  marker.markerDistance = 12.4f;
  UiBatch batch;
  batch.Begin({1920, 1080});
  batch.AddMarker(marker, font, 9);
  ASSERT_EQ(batch.runs().size(), 2u) << "the shape, then its distance label";
  EXPECT_EQ(batch.runs()[1].count, 3u * 6u) << "\"12 m\": three glyphs";
  // The shape is the first run, so its vertices are the first ones in the batch and the label's do
  // not widen the box.
  std::size_t shape = batch.runs()[0].count;
  Rect diamond{glm::vec2(1e9f), glm::vec2(-1e9f)};
  for (std::size_t i = 0; i < shape; ++i) {
    diamond.min = glm::min(diamond.min, batch.vertices()[i].position);
    diamond.max = glm::max(diamond.max, batch.vertices()[i].position);
  }
  EXPECT_EQ(diamond.center(), marker.rect.center());
  EXPECT_LE(diamond.size().y, 60.0f);

  marker.markerOnScreen = false;
  marker.markerAngle = 0;  // pointing right
  batch.Begin({1920, 1080});
  // AddMarker takes the font by pointer, and null is allowed: the marker is then drawn without its
  // distance.
  batch.AddMarker(marker, nullptr, 0);
  ASSERT_EQ(batch.runs().size(), 1u) << "no font: no label";
  const auto& tip = batch.vertices()[3].position;  // the first vertex of the coloured arrow
  // At angle 0 the tip lies 24 pixels to the right of the centre and at the same height.
  EXPECT_NEAR(tip.x, 930 + 24, 0.01f);
  EXPECT_NEAR(tip.y, 530, 0.01f);
}

}  // namespace
}  // namespace desktoptest
