/*
 * Bakes a TrueType font into a single four-channel image with a quad for each character, and looks
 * characters up in it. Load reads and checks the file, packs the characters of kRanges into a
 * one-byte coverage map, then turns the packing data into glyphs and the coverage into alpha. A
 * step that fails sets `error` and returns null, so a caller never gets a half-built atlas.
 */
#include "backends/gl/FontAtlas.h"

#include "backends/gl/FontFileCheck.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include <stb_rect_pack.h>
#include <stb_truetype.h>

namespace backends {

namespace {
// Both ends are included, hence the + 1 in the counts: 0x20 to 0x7E is 95 characters.
struct Range {
  char32_t first, last;
};
// Latin-1, Latin Extended-A, dashes, quotes, bullet, ellipsis, euro.
constexpr Range kRanges[] = {{0x20, 0x7E}, {0xA0, 0x17F}, {0x2010, 0x2027}, {0x20AC, 0x20AC}};
constexpr int kAtlasWidth = 2048, kAtlasHeight = 2048;
// Empty texels around each glyph, so that the atlas's smaller copies (mipmaps) do not blend a
// neighbour's edge into a letter's quad.
constexpr int kGlyphPadding = 6;
}  // namespace

std::string FontAtlas::FindDefaultFont() {
  for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "/usr/share/fonts/TTF/DejaVuSans.ttf",
                           "/usr/share/fonts/dejavu/DejaVuSans.ttf"}) {
    // With an error code the test returns false instead of throwing, and the next path is tried.
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return "";
}

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, std::string& error) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    error = "font '" + path + "' cannot be read";
    return nullptr;
  }
  std::vector<unsigned char> data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  std::string damage;
  // stb_truetype does not check the offsets it follows in a font file, so this check has to come
  // before any call to it.
  if (!CheckTrueTypeFile(data, damage)) {
    error = "font '" + path + "' cannot be used: " + damage;
    return nullptr;
  }
  // After stbtt_InitFont this points into `data`, which must therefore stay unchanged until the
  // last glyph is read.
  stbtt_fontinfo info;
  if (data.empty() || stbtt_GetFontOffsetForIndex(data.data(), 0) < 0 || !stbtt_InitFont(&info, data.data(), 0)) {
    error = "'" + path + "' is not a TrueType font";
    return nullptr;
  }

  auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
  std::vector<unsigned char> coverage(static_cast<std::size_t>(kAtlasWidth) * kAtlasHeight);
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, coverage.data(), kAtlasWidth, kAtlasHeight, 0, kGlyphPadding, nullptr)) {
    error = "font atlas cannot be made";
    return nullptr;
  }
  stbtt_PackSetOversampling(&pack, 2, 1);  // sharper horizontal positions at small sizes
  std::vector<std::vector<stbtt_packedchar>> packed;
  std::vector<stbtt_pack_range> ranges;
  for (const Range& r : kRanges) {
    packed.emplace_back(r.last - r.first + 1);
    stbtt_pack_range range{};
    range.font_size = atlas->bakeSize_;
    range.first_unicode_codepoint_in_range = static_cast<int>(r.first);
    range.num_chars = static_cast<int>(r.last - r.first + 1);
    // The pointer survives later growth of `packed`: moving an inner vector keeps its heap buffer
    // in place.
    range.chardata_for_range = packed.back().data();
    ranges.push_back(range);
  }
  // Glyphs the font lacks pack as empty boxes; a full atlas is the only failure.
  int ok = stbtt_PackFontRanges(&pack, data.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
  // Called before the result is tested, so the packer's memory is released on failure too.
  stbtt_PackEnd(&pack);
  if (!ok) {
    error = "font '" + path + "' does not fit its atlas";
    return nullptr;
  }

  float scale = stbtt_ScaleForPixelHeight(&info, atlas->bakeSize_);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  atlas->ascent_ = static_cast<float>(ascent) * scale;
  // Descent is negative below the baseline, so subtracting it adds: 1900, -500 and a gap of 0 make
  // 2400 font units before scaling.
  atlas->lineHeight_ = static_cast<float>(ascent - descent + gap) * scale;
  for (std::size_t r = 0; r < ranges.size(); ++r)
    for (int i = 0; i < ranges[r].num_chars; ++i) {
      char32_t codepoint = kRanges[r].first + static_cast<char32_t>(i);
      // Glyph index 0 means the font lacks the character; leaving it out makes Find return
      // missing_. Space is kept regardless.
      if (codepoint != ' ' && stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint)) == 0) continue;
      float x = 0, y = 0;
      stbtt_aligned_quad q;
      // The pen starts at zero, so the quad is relative to the pen on the baseline, and x comes
      // back as the advance.
      stbtt_GetPackedQuad(packed[r].data(), kAtlasWidth, kAtlasHeight, i, &x, &y, &q, 0);
      atlas->glyphs_[codepoint] = Glyph{{q.x0, q.y0}, {q.x1, q.y1}, {q.s0, q.t0}, {q.s1, q.t1}, x};
    }
  atlas->missing_ = atlas->glyphs_.count('?') ? atlas->glyphs_['?'] : Glyph{};

  atlas->width_ = kAtlasWidth;
  atlas->height_ = kAtlasHeight;
  atlas->pixels_.resize(coverage.size() * 4);
  for (std::size_t i = 0; i < coverage.size(); ++i) {
    // Colour is white even where coverage is zero, so filtering across a glyph's edge changes only
    // alpha and adds no dark fringe.
    atlas->pixels_[i * 4 + 0] = atlas->pixels_[i * 4 + 1] = atlas->pixels_[i * 4 + 2] = 255;
    atlas->pixels_[i * 4 + 3] = coverage[i];
  }
  return atlas;
}

const FontAtlas::Glyph& FontAtlas::Find(char32_t codepoint) const {
  auto it = glyphs_.find(codepoint);
  return it == glyphs_.end() ? missing_ : it->second;
}

}  // namespace backends
