#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Color.h"

namespace engine::ui {

// A label's text with its markup read: the characters that show, each with its style.
//
// Tags: <b>…</b> bold, <i>…</i> italic, <color=#RRGGBB>, <color=#RRGGBBAA> or <color=NAME>…</color>
// (the usual colour names: red, green, blue, yellow, orange, white, black, grey, ...), and
// <size=N>…</size> in reference pixels (or <size=150%> of the label's size). Values may be quoted.
// Tag names ignore letter case. Tags nest; a closing tag ends the innermost open tag of its name,
// and tags left open last to the end. Anything else between '<' and '>' — an unknown name, a bad
// value, a closing tag with nothing of its name open — is plain text and is listed in
// `unknownTags`. Tags never count as characters.
class RichText {
 public:
  struct Style {
    bool bold = false;
    bool italic = false;
    bool hasColor = false;
    Color color;           // when hasColor; otherwise the label's colour
    float sizeScale = 1;   // of the label's size, when sizePixels is 0
    float sizePixels = 0;  // an absolute size in reference pixels, or 0
    bool operator==(const Style&) const = default;
    float SizeFor(float labelSize) const { return sizePixels > 0 ? sizePixels : labelSize * sizeScale; }
  };
  struct Character {
    char32_t codepoint;
    std::uint16_t style;  // index into styles()
  };

  // Reads `markup` (UTF-8; malformed bytes read as U+FFFD). With `markupOn` false every character
  // is plain text.
  static RichText Parse(std::string_view markup, bool markupOn = true);

  const std::vector<Character>& characters() const { return characters_; }
  const std::vector<Style>& styles() const { return styles_; }  // styles()[0] is the plain style
  const std::vector<std::string>& unknownTags() const { return unknownTags_; }
  std::size_t visibleCount() const { return characters_.size(); }
  // The first `count` characters that show, without markup, as UTF-8.
  std::string PlainText(std::size_t count = SIZE_MAX) const;

 private:
  std::vector<Character> characters_;
  std::vector<Style> styles_{Style{}};
  std::vector<std::string> unknownTags_;
};

// Decodes one UTF-8 sequence at `at`, advancing it; a malformed byte reads as U+FFFD.
char32_t NextCodepoint(std::string_view text, std::size_t& at);
void AppendUtf8(std::string& out, char32_t codepoint);

}  // namespace engine::ui
