/*
 * Labels become glyph quads in three steps: tags are stripped while the UTF-8 is decoded, the
 * codepoints are split greedily into lines, and the lines are placed by alignment. Widths are
 * measured in the font's bake pixels and scaled to reference pixels only when placing. Nothing is
 * kept between calls; the result goes into the caller's vector.
 */
#include "backends/gl/TextLayout.h"

#include <algorithm>

#include "backends/gl/FontAtlas.h"
#include "platform/ui/RichText.h"

namespace backends {

namespace {

using engine::ui::TextAnchor;

// The length of a rich-text tag starting at `at`, or 0 when none starts there.
std::size_t TagLength(std::string_view text, std::size_t at) {
  // Reads text[at] unchecked, so `at` must be inside the text; Decode's loop condition ensures it.
  if (text[at] != '<') return 0;
  std::size_t close = text.find('>', at);
  if (close == std::string_view::npos) return 0;
  std::string_view tag = text.substr(at + 1, close - at - 1);
  if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
  // Without '=' find gives npos and substr takes the whole tag, so "b" and "color=red" are both
  // matched by their bare names.
  std::string_view name = tag.substr(0, tag.find('='));
  bool known = name == "b" || name == "i" || name == "color" || name == "size";
  // Counts both brackets: "</b>" at 0 closes at 3 and gives 4. An unknown tag such as "<x>" gives
  // 0 and stays in the text as ordinary characters.
  return known ? close - at + 1 : 0;
}

float Advance(const FontAtlas& font, char32_t c) { return font.Find(c).advance; }

}  // namespace

std::u32string TextLayout::Decode(std::string_view text) {
  std::u32string out;
  std::size_t at = 0;
  while (at < text.size()) {
    if (std::size_t tag = TagLength(text, at)) {
      at += tag;
      continue;
    }
    out.push_back(engine::ui::NextCodepoint(text, at));
  }
  return out;
}

void TextLayout::Lay(const FontAtlas& font, std::string_view text, float fontSize, const engine::ui::Rect& box,
                     TextAnchor alignment, std::vector<Quad>& out) {
  out.clear();
  // Written as a negation so that a NaN size is turned away too; the second test guards the
  // division below.
  if (!(fontSize > 0) || font.bakeSize() <= 0) return;
  const float scale = fontSize / font.bakeSize();
  const float maxWidth = box.size().x / scale;  // in bake pixels
  const std::u32string chars = Decode(text);

  // Lines as [begin, end) ranges of `chars`, trailing spaces of wrapped lines left out.
  struct Line {
    std::size_t begin, end;
    float width;
  };
  std::vector<Line> lines;
  std::size_t begin = 0;
  // `<=` lets empty text, or text ending in '\n', yield a last empty line, which counts towards
  // the block's height.
  while (begin <= chars.size()) {
    std::size_t end = begin, lastBreak = std::string::npos;
    float width = 0, widthAtBreak = 0;
    while (end < chars.size() && chars[end] != U'\n') {
      float next = width + Advance(font, chars[end]);
      if (chars[end] == U' ') {
        // The width is taken before the space is added, so the space wrapped at does not shift
        // centred or right-aligned lines.
        lastBreak = end;
        widthAtBreak = width;
      } else if (next > maxWidth && lastBreak != std::string::npos) {
        break;
      }
      width = next;
      ++end;
    }
    // Only the break above stops at a character other than '\n'. `lastBreak` is never before
    // `begin`, so each wrap moves on by at least one character.
    if (end < chars.size() && chars[end] != U'\n') {  // wrapped at the last space
      lines.push_back({begin, lastBreak, widthAtBreak});
      begin = lastBreak + 1;
      continue;
    }
    lines.push_back({begin, end, width});
    begin = end + 1;
  }

  const float lineHeight = font.lineHeight() * scale;
  const float blockHeight = lineHeight * static_cast<float>(lines.size());
  // Anchors count along rows from the top left: 5 gives row 1, column 2, the middle right.
  const int row = static_cast<int>(alignment) / 3, column = static_cast<int>(alignment) % 3;
  float top = row == 0 ? box.max.y : row == 1 ? box.center().y + blockHeight * 0.5f : box.min.y + blockHeight;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    float lineWidth = line.width * scale;
    float x = column == 0 ? box.min.x : column == 1 ? box.center().x - lineWidth * 0.5f : box.max.x - lineWidth;
    float baseline = top - font.ascent() * scale - lineHeight * static_cast<float>(l);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const FontAtlas::Glyph& g = font.Find(chars[i]);
      if (g.max.x > g.min.x && g.max.y > g.min.y) {
        Quad q;
        // Glyph boxes have y down from the baseline, so max.y becomes the lower edge here.
        q.rect.min = {x + g.min.x * scale, baseline - g.max.y * scale};
        q.rect.max = {x + g.max.x * scale, baseline - g.min.y * scale};
        q.uvMin = g.uvMin;
        q.uvMax = g.uvMax;
        out.push_back(q);
      }
      x += g.advance * scale;
    }
  }
}

}  // namespace backends
