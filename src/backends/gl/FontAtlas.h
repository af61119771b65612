#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace backends {

// A TrueType font rasterised once into an RGBA atlas (white, coverage in alpha) at one size; labels
// of any size scale its glyphs. Covers Latin-1, Latin Extended-A and common punctuation; other
// characters draw as '?'. Pure CPU: GlRenderer uploads `pixels`.
class FontAtlas {
 public:
  struct Glyph {
    glm::vec2 min{0.0f}, max{0.0f};      // quad relative to the pen on the baseline, y down, bake pixels
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // in the atlas, v down from its first row
    float advance = 0;                   // bake pixels
  };

  // Nullptr, with `error` set, when the file cannot be read or is no font.
  static std::unique_ptr<FontAtlas> Load(const std::string& path, std::string& error);
  // The first of the usual places of a readable sans-serif font that exists, or "".
  static std::string FindDefaultFont();

  // The glyph of `codepoint`, or of '?' when the font has none.
  const Glyph& Find(char32_t codepoint) const;

  float bakeSize() const { return bakeSize_; }
  float ascent() const { return ascent_; }          // bake pixels above the baseline
  float lineHeight() const { return lineHeight_; }  // bake pixels from one baseline to the next
  int width() const { return width_; }
  int height() const { return height_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  // RGBA, first row at the top

 private:
  float bakeSize_ = 56;
  float ascent_ = 0, lineHeight_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<char32_t, Glyph> glyphs_;
  Glyph missing_;
};

}  // namespace backends
