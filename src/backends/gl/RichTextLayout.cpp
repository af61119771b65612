/*
 * Turns styled text into positioned glyph quads inside a box, in two passes. The first splits the
 * characters into lines and measures each; the second walks those lines downwards from a top edge
 * set by the alignment, with y pointing up. Line breaking covers the whole text even when just its
 * first `visible` characters are emitted, so a text revealed bit by bit never reflows.
 */
#include "backends/gl/RichTextLayout.h"

#include <algorithm>
#include <string>

#include "backends/gl/FontAtlas.h"

namespace backends {

void RichTextLayout::Lay(const FontAtlas& font, const engine::ui::RichText& text, float fontSize,
                         const engine::ui::Rect& box, engine::ui::TextAnchor alignment, int visible,
                         std::vector<Quad>& out) {
  out.clear();
  // Written as a negation so that a NaN size is rejected too; `out` is already empty by then.
  if (!(fontSize > 0) || font.bakeSize() <= 0) return;
  const auto& chars = text.characters();
  const auto& styles = text.styles();
  const std::size_t shown = visible < 0 ? chars.size() : std::min(chars.size(), static_cast<std::size_t>(visible));
  if (shown == 0) return;
  const float maxWidth = box.size().x;
  auto scaleOf = [&](std::size_t i) { return styles[chars[i].style].SizeFor(fontSize) / font.bakeSize(); };
  auto advanceOf = [&](std::size_t i) { return font.Find(chars[i].codepoint).advance * scaleOf(i); };

  // Lines as [begin, end) ranges of `chars`, trailing spaces of wrapped lines left out.
  struct Line {
    std::size_t begin, end;
    float width, ascent, height;
  };
  std::vector<Line> lines;
  std::size_t begin = 0;
  // `<=` gives a text ending in a newline its last, empty line.
  while (begin <= chars.size()) {
    std::size_t end = begin, lastBreak = std::string::npos;
    float width = 0, widthAtBreak = 0;
    while (end < chars.size() && chars[end].codepoint != U'\n') {
      float next = width + advanceOf(end);
      if (chars[end].codepoint == U' ') {
        lastBreak = end;
        widthAtBreak = width;
      } else if (next > maxWidth && lastBreak != std::string::npos) {
        // With a box 50 wide and advances of 10, "abc def" stops at 'e' (60 > 50) and goes back to
        // the space: the line is [0, 3), 30 wide, and the next begins at 4. A word with no space
        // before it on its line overflows instead.
        break;
      }
      width = next;
      ++end;
    }
    bool wrapped = end < chars.size() && chars[end].codepoint != U'\n';
    Line line{begin, wrapped ? lastBreak : end, wrapped ? widthAtBreak : width, 0, 0};
    // A line takes the height of its tallest character; an empty one that of the label's size.
    float emptyScale = fontSize / font.bakeSize();
    line.ascent = font.ascent() * emptyScale;
    line.height = font.lineHeight() * emptyScale;
    // Start from zero so that text smaller than the label's size can make a shorter line.
    if (line.end > line.begin) line.ascent = line.height = 0;
    for (std::size_t i = line.begin; i < line.end; ++i) {
      line.ascent = std::max(line.ascent, font.ascent() * scaleOf(i));
      line.height = std::max(line.height, font.lineHeight() * scaleOf(i));
    }
    lines.push_back(line);
    begin = wrapped ? lastBreak + 1 : end + 1;
  }

  float blockHeight = 0;
  for (const Line& l : lines) blockHeight += l.height;
  // Nine anchors, row by row from the top left: 5 gives row 1, column 2, the middle right.
  const int row = static_cast<int>(alignment) / 3, column = static_cast<int>(alignment) % 3;
  float top = row == 0 ? box.max.y : row == 1 ? box.center().y + blockHeight * 0.5f : box.min.y + blockHeight;
  for (const Line& line : lines) {
    float x = column == 0 ? box.min.x : column == 1 ? box.center().x - line.width * 0.5f : box.max.x - line.width;
    float baseline = top - line.ascent;
    for (std::size_t i = line.begin; i < line.end && i < shown; ++i) {
      const FontAtlas::Glyph& g = font.Find(chars[i].codepoint);
      const float scale = scaleOf(i);
      // Blank glyphs such as spaces give no quad but still move x on.
      if (g.max.x > g.min.x && g.max.y > g.min.y) {
        const engine::ui::RichText::Style& style = styles[chars[i].style];
        Quad q;
        q.rect.min = {x + g.min.x * scale, baseline - g.max.y * scale};
        q.rect.max = {x + g.max.x * scale, baseline - g.min.y * scale};
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        q.hasColor = style.hasColor;
        q.color = style.color;
        q.bold = style.bold;
        q.italic = style.italic;
        q.size = scale * font.bakeSize();
        q.baseline = baseline;
        out.push_back(q);
      }
      x += g.advance * scale;
    }
    top -= line.height;
  }
}

}  // namespace backends
