/*
 * Widgets are turned into one flat triangle list plus runs saying which texture each stretch uses.
 * Begin resets both for a frame; the Add methods then work out shapes in canvas reference pixels,
 * convert them with ToScreen and pass them to Triangle, the single place where vertices are
 * appended and runs opened or extended. Since nothing is sorted, the order of the Add calls is the
 * drawing order. Text goes through the layout classes into scratch vectors first, and a marker's
 * label is sent back through AddText.
 */
#include "backends/gl/UiBatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/constants.hpp>

#include "backends/gl/FontAtlas.h"

namespace backends {

namespace {

using engine::render::UiDraw;
using engine::ui::FillMethod;
using engine::ui::FillOrigin;

glm::vec4 ColorOf(const UiDraw& draw) { return {draw.color.r, draw.color.g, draw.color.b, draw.color.a}; }

// Degrees of the direction a radial fill starts from, by origin (0 = +x, counter-clockwise).
float StartAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Bottom: return -90.0f;
    case FillOrigin::Right: return 0.0f;
    case FillOrigin::Top: return 90.0f;
    case FillOrigin::Left: return 180.0f;
  }
  return 90.0f;
}

}  // namespace

// clear() keeps the vectors' capacity for the next frame. The rounded texture is not reset.
void UiBatch::Begin(glm::vec2 screenSize) {
  screenSize_ = screenSize;
  vertices_.clear();
  runs_.clear();
}

glm::vec2 UiBatch::ToScreen(glm::vec2 canvasPoint, glm::vec2 canvasSize) const {
  // A canvas side below 1 counts as 1, which avoids dividing by zero. With an 800 x 600 canvas on
  // a 1600 x 1200 screen, (400, 300) becomes (800, 600). There is no offset, so lengths can be
  // converted as well as points.
  return canvasPoint / glm::max(canvasSize, glm::vec2(1.0f)) * screenSize_;
}

void UiBatch::Triangle(std::uint32_t texture, const Vertex& a, const Vertex& b, const Vertex& c) {
  // Only the last run can be extended: textures A, A, B, A give three runs. Joining the last A to
  // the first run would draw it beneath B.
  if (runs_.empty() || runs_.back().texture != texture) runs_.push_back(Run{texture, vertices_.size(), 0});
  vertices_.insert(vertices_.end(), {a, b, c});
  runs_.back().count += 3;
}

void UiBatch::Quad(std::uint32_t texture, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin, glm::vec2 uvMax,
                   glm::vec4 color) {
  // Corners are named bottom/top and left/right; both triangles run counter-clockwise when min is
  // below and left of max.
  Vertex bl{min, uvMin, color}, br{{max.x, min.y}, {uvMax.x, uvMin.y}, color};
  Vertex tr{max, uvMax, color}, tl{{min.x, max.y}, {uvMin.x, uvMax.y}, color};
  Triangle(texture, bl, br, tr);
  Triangle(texture, bl, tr, tl);
}

void UiBatch::RoundedQuad(glm::vec2 min, glm::vec2 max, float radius, glm::vec4 color) {
  // Nine slices: the texture's corners (a quarter of it each) at the rectangle's corners, its
  // middle stretched between them.
  const float xs[4] = {min.x, min.x + radius, max.x - radius, max.x};
  const float ys[4] = {min.y, min.y + radius, max.y - radius, max.y};
  const float us[4] = {0.0f, 0.375f, 0.625f, 1.0f};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      if (xs[x + 1] > xs[x] && ys[y + 1] > ys[y])
        Quad(rounded_, {xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], us[y]}, {us[x + 1], us[y + 1]}, color);
}

void UiBatch::AddImage(const UiDraw& draw, std::uint32_t texture) {
  const float fill = std::clamp(draw.fillAmount, 0.0f, 1.0f);
  if (fill <= 0.0f || draw.color.a <= 0.0f) return;
  glm::vec4 color = ColorOf(draw);
  // Tested before the partial radial fill, so a ring keeps its hole even when full. A full radial
  // image without a ring falls through and is drawn as a plain rectangle.
  if (draw.fillMethod == FillMethod::Radial360 && draw.ringThickness > 0.0f) {
    RingFill(draw, texture, color);
    return;
  }
  if (draw.fillMethod == FillMethod::Radial360 && fill < 1.0f) {
    RadialFill(draw, texture, color);
    return;
  }
  // Horizontal and vertical fills cut the rectangle (and its texture) along one axis.
  glm::vec2 lo(0.0f), hi(1.0f);
  // `lo` and `hi` are fractions of the rectangle: a fill of 0.25 from the right sets lo.x to 0.75
  // and keeps the rightmost quarter.
  if (fill < 1.0f) {
    if (draw.fillMethod == FillMethod::Horizontal) {
      if (draw.fillOrigin == FillOrigin::Right) lo.x = 1.0f - fill;
      else
        hi.x = fill;
    } else if (draw.fillMethod == FillMethod::Vertical) {
      if (draw.fillOrigin == FillOrigin::Top) lo.y = 1.0f - fill;
      else
        hi.y = fill;
    }
  }
  glm::vec2 size = draw.rect.size();
  // One long side is enough: on a canvas 800 wide, a bar 790 wide and 40 high stays square.
  const bool wholeCanvas = size.x >= draw.canvasSize.x * 0.98f || size.y >= draw.canvasSize.y * 0.98f;
  if (rounded_ && texture == kWhite && fill >= 1.0f && !wholeCanvas) {
    const float scale = screenSize_.y / std::max(draw.canvasSize.y, 1.0f);
    // Scaled by height alone, so corners stay circular when the canvas is stretched unevenly. A 30
    // x 90 image gets min(16, 10) = 10 reference pixels, or 20 on a screen twice the canvas's
    // height.
    const float radius = std::min(kCornerRadius, std::min(size.x, size.y) / 3.0f) * scale;
    RoundedQuad(ToScreen(draw.rect.min, draw.canvasSize), ToScreen(draw.rect.max, draw.canvasSize), radius, color);
    return;
  }
  // The same fractions serve as uvs, so a partial fill uncovers the sprite instead of squeezing
  // it.
  Quad(texture, ToScreen(draw.rect.min + size * lo, draw.canvasSize),
       ToScreen(draw.rect.min + size * hi, draw.canvasSize), lo, hi, color);
}

// Builds a fan of triangles from the centre to points on the rectangle's border, ordered along the
// sweep.
void UiBatch::RadialFill(const UiDraw& draw, std::uint32_t texture, glm::vec4 color) {
  const glm::vec2 centre = draw.rect.center(), half = draw.rect.size() * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  const float start = StartAngle(draw.fillOrigin);
  // Angles grow counter-clockwise, so a clockwise fill sweeps negatively: a quarter from the top
  // goes from 90 to 0 degrees and covers the top right.
  const float sweep = 360.0f * std::clamp(draw.fillAmount, 0.0f, 1.0f) * (draw.fillClockwise ? -1.0f : 1.0f);
  // Angles are taken on the image as a square, whatever its shape, so an eighth of a turn always
  // reaches a corner and a quarter fills a quarter.
  auto edge = [&](float degrees) {
    glm::vec2 d(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees)));
    // Dividing by the larger component moves the point from the unit circle to the border of the
    // unit square: 30 degrees gives (0.87, 0.5), then (1, 0.58). `half` then stretches it to the
    // image.
    return centre + d / std::max(std::abs(d.x), std::abs(d.y)) * half;
  };
  // Steps of at most 10 degrees, with the corners as extra points so that the edges stay straight.
  std::vector<float> angles{start};
  for (int k = -1; k <= 1; ++k)
    for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
      float a = corner + 360.0f * static_cast<float>(k);
      if ((sweep > 0 && a > start && a < start + sweep) || (sweep < 0 && a < start && a > start + sweep))
        angles.push_back(a);
    }
  // Rounded up so that no step exceeds 10 degrees: a sweep of 95 gives 10 steps of 9.5.
  int steps = static_cast<int>(std::ceil(std::abs(sweep) / 10.0f));
  for (int i = 1; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
  // The corners were added ahead of the steps, and the fan joins neighbours, so the angles must
  // follow the sweep, descending when it is negative.
  std::sort(angles.begin(), angles.end(), [&](float a, float b) { return sweep > 0 ? a < b : a > b; });

  auto vertex = [&](glm::vec2 p) {
    glm::vec2 uv = (p - draw.rect.min) / draw.rect.size();
    return Vertex{ToScreen(p, draw.canvasSize), uv, color};
  };
  Vertex middle = vertex(centre);
  for (std::size_t i = 0; i + 1 < angles.size(); ++i)
    Triangle(texture, middle, vertex(edge(angles[i])), vertex(edge(angles[i + 1])));
}

void UiBatch::RingFill(const UiDraw& draw, std::uint32_t texture, glm::vec4 color) {
  const glm::vec2 centre = draw.rect.center(), outer = draw.rect.size() * 0.5f;
  // A thickness of 10 on a 100 x 60 image gives radii (50, 30) outside and (40, 20) inside. Beyond
  // half a side, the inner radius stops at 0 on that axis and does not turn negative.
  const glm::vec2 inner = glm::max(outer - glm::vec2(draw.ringThickness), glm::vec2(0.0f));
  if (outer.x <= 0.0f || outer.y <= 0.0f) return;
  const float start = StartAngle(draw.fillOrigin);
  const float sweep = 360.0f * std::clamp(draw.fillAmount, 0.0f, 1.0f) * (draw.fillClockwise ? -1.0f : 1.0f);
  // A full turn gives 60 segments; a tiny fill still gets one.
  const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(sweep) / 6.0f)));
  auto vertex = [&](float degrees, glm::vec2 radius) {
    // Each axis has its own radius, so an oblong image gives an elliptical ring, unlike
    // RadialFill, which reaches the rectangle's edges.
    glm::vec2 p = centre + glm::vec2(std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))) * radius;
    return Vertex{ToScreen(p, draw.canvasSize), (p - draw.rect.min) / draw.rect.size(), color};
  };
  for (int i = 0; i < steps; ++i) {
    float a = start + sweep * static_cast<float>(i) / static_cast<float>(steps);
    float b = start + sweep * static_cast<float>(i + 1) / static_cast<float>(steps);
    Vertex ao = vertex(a, outer), ai = vertex(a, inner), bo = vertex(b, outer), bi = vertex(b, inner);
    // Two triangles fill the piece of band between angles a and b.
    Triangle(texture, ao, bo, bi);
    Triangle(texture, ao, bi, ai);
  }
}

void UiBatch::AddText(const UiDraw& draw, const FontAtlas& font, std::uint32_t fontTexture) {
  // Checked before the empty-text test, so rich text is drawn even when `text` is empty.
  if (draw.richText) {
    AddRichText(draw, font, fontTexture);
    return;
  }
  if (draw.text.empty() || draw.color.a <= 0.0f) return;
  TextLayout::Lay(font, draw.text, draw.fontSize, draw.rect, draw.alignment, glyphs_);
  glm::vec4 color = ColorOf(draw);
  // The v coordinates are swapped because atlas v runs down while the quad's y runs up.
  for (const TextLayout::Quad& q : glyphs_)
    Quad(fontTexture, ToScreen(q.rect.min, draw.canvasSize), ToScreen(q.rect.max, draw.canvasSize),
         {q.uvMin.x, q.uvMax.y}, {q.uvMax.x, q.uvMin.y}, color);
}

void UiBatch::AddRichText(const UiDraw& draw, const FontAtlas& font, std::uint32_t fontTexture) {
  // The label's alpha multiplies every character's, so at 0 even characters with their own colour
  // are invisible.
  if (draw.color.a <= 0.0f) return;
  RichTextLayout::Lay(font, *draw.richText, draw.fontSize, draw.rect, draw.alignment, draw.visibleCharacters,
                      richGlyphs_);
  for (const RichTextLayout::Quad& q : richGlyphs_) {
    glm::vec4 color = ColorOf(draw);
    // A character's own colour replaces the label's, but the alphas multiply, so fading the label
    // fades it too: 0.5 and 0.5 give 0.25.
    if (q.hasColor) color = {q.color.r, q.color.g, q.color.b, q.color.a * draw.color.a};
    glm::vec2 min = ToScreen(q.rect.min, draw.canvasSize), max = ToScreen(q.rect.max, draw.canvasSize);
    // Italics lean by a fifth of the height above the baseline; bold adds a copy a twentieth of the
    // size over.
    float baseline = ToScreen({0.0f, q.baseline}, draw.canvasSize).y;
    float slant = q.italic ? 0.2f : 0.0f;
    // The shift grows with the distance from the baseline, which itself stays put: an edge 20
    // pixels above moves 4 to the right, one 5 below moves 1 to the left.
    float leanLow = (min.y - baseline) * slant, leanHigh = (max.y - baseline) * slant;
    // Size 40 puts the copy 2 reference pixels to the right.
    float thicken = q.bold ? ToScreen({q.size * 0.05f, 0.0f}, draw.canvasSize).x : 0.0f;
    for (int copy = 0; copy < (q.bold ? 2 : 1); ++copy) {
      float dx = copy * thicken;
      Vertex bl{{min.x + dx + leanLow, min.y}, {q.uvMin.x, q.uvMax.y}, color};
      Vertex br{{max.x + dx + leanLow, min.y}, {q.uvMax.x, q.uvMax.y}, color};
      Vertex tr{{max.x + dx + leanHigh, max.y}, {q.uvMax.x, q.uvMin.y}, color};
      Vertex tl{{min.x + dx + leanHigh, max.y}, {q.uvMin.x, q.uvMin.y}, color};
      Triangle(fontTexture, bl, br, tr);
      Triangle(fontTexture, bl, tr, tl);
    }
  }
}

void UiBatch::AddMarker(const UiDraw& draw, const FontAtlas* font, std::uint32_t fontTexture) {
  const glm::vec2 centre = draw.rect.center();
  // The shorter side decides, so the shape keeps its proportions in a rectangle that is not
  // square.
  const float half = std::min(draw.rect.size().x, draw.rect.size().y) * 0.5f;
  if (half <= 0.0f) return;
  glm::vec4 color = ColorOf(draw), shadow(0.0f, 0.0f, 0.0f, 0.6f * draw.color.a);
  auto v = [&](glm::vec2 p, glm::vec4 c) { return Vertex{ToScreen(p, draw.canvasSize), {0.5f, 0.5f}, c}; };
  glm::vec2 direction(std::cos(glm::radians(draw.markerAngle)), std::sin(glm::radians(draw.markerAngle)));
  // The direction turned a quarter counter-clockwise, used for the arrow's width.
  glm::vec2 across(-direction.y, direction.x);
  glm::vec2 labelAt;
  // The shadow goes first at full size and the colour over it at 0.8, leaving a dark rim.
  for (auto [scale, c] : {std::pair{1.0f, shadow}, std::pair{0.8f, color}}) {
    float r = half * scale;
    if (draw.markerOnScreen) {  // a diamond
      glm::vec2 up(0.0f, r), right(r * 0.7f, 0.0f);
      Triangle(kWhite, v(centre - up, c), v(centre + right, c), v(centre + up, c));
      Triangle(kWhite, v(centre - up, c), v(centre + up, c), v(centre - right, c));
    } else {  // an arrow towards the target
      // The tip lies r ahead of the centre, the two back corners 0.6 r behind it and 0.8 r to
      // either side.
      Triangle(kWhite, v(centre + direction * r, c), v(centre - direction * r * 0.6f + across * r * 0.8f, c),
               v(centre - direction * r * 0.6f - across * r * 0.8f, c));
    }
  }
  // The label below the diamond, or on the screen side of the arrow.
  labelAt = draw.markerOnScreen ? centre - glm::vec2(0.0f, half * 1.5f) : centre - direction * half * 2.0f;
  if (!font) return;
  // Starting from a copy keeps the canvas size, so the label is converted to the screen just as
  // the shape was.
  UiDraw label = draw;
  // Rounded to whole metres: 12.6 reads "13 m".
  std::string text = std::to_string(static_cast<int>(std::lround(draw.markerDistance))) + " m";
  label.text = text;
  label.fontSize = half * 0.9f;
  label.alignment = engine::ui::TextAnchor::MiddleCenter;
  label.rect =
      engine::ui::Rect{labelAt - glm::vec2(half * 3.0f, half * 0.6f), labelAt + glm::vec2(half * 3.0f, half * 0.6f)};
  label.color = engine::Color::White();
  // White whatever the marker's colour, but fading with it.
  label.color.a = draw.color.a;
  AddText(label, *font, fontTexture);
}

}  // namespace backends
