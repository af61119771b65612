/*
 * Turns label markup into codepoints that each carry an index into a table of distinct styles.
 * Parse moves through the bytes: at a '<' it tries applyTag, which edits the stack of open tags,
 * and restyle then folds that stack into the current style. Whatever is not a tag goes through
 * NextCodepoint and is stored under the current style. PlainText reverses the decoding with
 * AppendUtf8.
 */
#include "platform/ui/RichText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <optional>
#include <utility>

namespace engine::ui {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

// One entry of Parse's stack. `color` matters for Color alone, the two sizes for Size alone, where
// sizePixels 0 means that sizeScale applies.
struct OpenTag {
  TagKind kind;
  Color color;
  float sizeScale = 1, sizePixels = 0;
};

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast matters: std::tolower is undefined for negative values, which UTF-8 bytes from 0x80
  // up are where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  // Strips one matching pair of quotes, after the outer spaces; spaces inside the quotes stay. The
  // length test keeps a lone quote from pairing with itself.
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front()) s = s.substr(1, s.size() - 2);
  return s;
}

std::optional<TagKind> KindOf(std::string_view name) {
  std::string n = Lower(name);
  if (n == "b") return TagKind::Bold;
  if (n == "i") return TagKind::Italic;
  if (n == "color") return TagKind::Color;
  if (n == "size") return TagKind::Size;
  return std::nullopt;
}

std::optional<Color> ParseColor(std::string_view value) {
  if (!value.empty() && value.front() == '#') {
    value.remove_prefix(1);
    if (value.size() != 6 && value.size() != 8) return std::nullopt;
    // Alpha starts at 1 and keeps that value when only six digits are given: "#FF8000" reads as 1,
    // 0.502, 0, 1.
    std::array<float, 4> channels{1, 1, 1, 1};
    for (std::size_t i = 0; i < value.size() / 2; ++i) {
      unsigned byte = 0;
      auto [end, ec] = std::from_chars(value.data() + i * 2, value.data() + i * 2 + 2, byte, 16);
      // from_chars stops at the first non-digit without an error, so "1G" would read as 1;
      // comparing `end` rejects it.
      if (ec != std::errc() || end != value.data() + i * 2 + 2) return std::nullopt;
      channels[i] = static_cast<float>(byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
  }
  static constexpr std::pair<const char*, Color> kNames[] = {{"aqua", {0, 1, 1, 1}},
                                                             {"black", {0, 0, 0, 1}},
                                                             {"blue", {0, 0, 1, 1}},
                                                             {"brown", {0.65f, 0.16f, 0.16f, 1}},
                                                             {"cyan", {0, 1, 1, 1}},
                                                             {"darkblue", {0, 0, 0.63f, 1}},
                                                             {"fuchsia", {1, 0, 1, 1}},
                                                             {"green", {0, 0.5f, 0, 1}},
                                                             {"grey", {0.5f, 0.5f, 0.5f, 1}},
                                                             {"gray", {0.5f, 0.5f, 0.5f, 1}},
                                                             {"lightblue", {0.68f, 0.85f, 0.9f, 1}},
                                                             {"lime", {0, 1, 0, 1}},
                                                             {"magenta", {1, 0, 1, 1}},
                                                             {"maroon", {0.5f, 0, 0, 1}},
                                                             {"navy", {0, 0, 0.5f, 1}},
                                                             {"olive", {0.5f, 0.5f, 0, 1}},
                                                             {"orange", {1, 0.65f, 0, 1}},
                                                             {"purple", {0.5f, 0, 0.5f, 1}},
                                                             {"red", {1, 0, 0, 1}},
                                                             {"silver", {0.75f, 0.75f, 0.75f, 1}},
                                                             {"teal", {0, 0.5f, 0.5f, 1}},
                                                             {"white", {1, 1, 1, 1}},
                                                             {"yellow", {1, 1, 0, 1}}};
  std::string name = Lower(value);
  for (const auto& [n, c] : kNames)
    if (name == n) return c;
  return std::nullopt;
}

// "40" (pixels) or "150%" (of the label's size); above 0.
bool ParseSize(std::string_view value, OpenTag& tag) {
  bool percent = !value.empty() && value.back() == '%';
  if (percent) value.remove_suffix(1);
  float number = 0;
  auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
  // The `end` test refuses trailing text such as "40px". Writing !(number > 0) also refuses NaN,
  // and the upper limit refuses infinity; both are spellings from_chars accepts. The limit holds
  // for percentages too. On failure `tag` is untouched.
  if (value.empty() || ec != std::errc() || end != value.data() + value.size() || !(number > 0) || number > 1e4f)
    return false;
  if (percent) tag.sizeScale = number / 100.0f;
  else
    tag.sizePixels = number;
  return true;
}

}  // namespace

// `at` must be below text.size(), as the lead byte is read unchecked. Each path advances `at` by
// at least one, which is what lets Parse's loop end.
char32_t NextCodepoint(std::string_view text, std::size_t& at) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  // The lead byte's high bits give the number of bytes that follow; -1 marks a stray continuation
  // byte or an invalid lead.
  int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra < 0 || at + static_cast<std::size_t>(extra) >= text.size()) {
    ++at;
    return U'\uFFFD';
  }
  // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three following
  // bytes. E2 82 AC starts as 2, becomes 0x82, then 0x20AC.
  char32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char b = byte(at + static_cast<std::size_t>(i));
    if ((b & 0xC0) != 0x80) {
      // Steps over the lead alone, so the byte that broke the sequence is read afresh: C3 followed
      // by 'A' gives U+FFFD and then 'A'.
      ++at;
      return U'\uFFFD';
    }
    value = (value << 6) | (b & 0x3F);
  }
  at += static_cast<std::size_t>(extra) + 1;
  return value;
}

// Tests the ranges from the smallest up, so a codepoint gets its shortest form. U+FFFD is written
// as EF BF BD, so malformed input does not come back as its original bytes.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

RichText RichText::Parse(std::string_view markup, bool markupOn) {
  RichText out;
  std::vector<OpenTag> open;
  std::uint16_t current = 0;

  // Rebuilds the style from the whole stack, because a closing tag can remove an entry from the
  // middle. Entries run from outermost to innermost, so the innermost colour wins.
  auto restyle = [&] {
    Style style;
    for (const OpenTag& t : open) {
      switch (t.kind) {
        case TagKind::Bold: style.bold = true; break;
        case TagKind::Italic: style.italic = true; break;
        case TagKind::Color:
          style.hasColor = true;
          style.color = t.color;
          break;
        case TagKind::Size:
          // A percentage scales whatever size is in force; pixels replace it.
          if (t.sizePixels > 0) {
            style.sizePixels = t.sizePixels;
            // SizeFor ignores the scale once pixels are set; resetting it lets equal-looking
            // styles compare equal and share one table entry.
            style.sizeScale = 1;
          } else if (style.sizePixels > 0) {
            // <size=40> around <size=150%> gives 60 pixels, while two nested percentages, 150% and
            // 50%, multiply to a scale of 0.75.
            style.sizePixels *= t.sizeScale;
          } else {
            style.sizeScale *= t.sizeScale;
          }
          break;
      }
    }
    // Equal styles share an entry, and once the last tag is closed this finds entry 0, the plain
    // style, again.
    auto it = std::find(out.styles_.begin(), out.styles_.end(), style);
    if (it == out.styles_.end()) it = out.styles_.insert(out.styles_.end(), style);
    current = static_cast<std::uint16_t>(it - out.styles_.begin());
  };

  // Reads the tag whose '<' is at `at` and applies it; false when it is no tag we know.
  auto applyTag = [&](std::string_view body) {
    bool closing = !body.empty() && body.front() == '/';
    if (closing) body.remove_prefix(1);
    std::size_t eq = body.find('=');
    std::optional<TagKind> kind = KindOf(body.substr(0, eq));  // "< b >" is text
    // Each refusal in this lambda comes before `open` changes, so a rejected tag has no effect on
    // the style.
    if (!kind) return false;
    if (closing) {
      if (eq != std::string_view::npos) return false;
      auto it = std::find_if(open.rbegin(), open.rend(), [&](const OpenTag& t) { return t.kind == *kind; });
      if (it == open.rend()) return false;
      // A reverse iterator's base() is one past its element, hence std::next. Tags opened later
      // stay open: in <b>x<i>y</b>z the z is still italic.
      open.erase(std::next(it).base());
      return true;
    }
    OpenTag tag{*kind, {}, 1, 0};
    bool takesValue = *kind == TagKind::Color || *kind == TagKind::Size;
    // A value must be present exactly when the kind takes one, so <b=1> and <color> are both text.
    if (takesValue != (eq != std::string_view::npos)) return false;
    if (*kind == TagKind::Color) {
      std::optional<Color> color = ParseColor(Trim(body.substr(eq + 1)));
      if (!color) return false;
      tag.color = *color;
    } else if (*kind == TagKind::Size && !ParseSize(Trim(body.substr(eq + 1)), tag)) {
      return false;
    }
    open.push_back(tag);
    return true;
  };

  std::size_t at = 0;
  while (at < markup.size()) {
    if (markupOn && markup[at] == '<') {
      std::size_t close = markup.find('>', at);
      std::size_t nextOpen = markup.find('<', at + 1);
      // Another '<' before the '>' makes this one a plain character. In "1 < 2 <b>" the first is
      // text and the second starts the tag, and "< 2 <b>" is not listed as unknown.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || nextOpen > close)) {
        std::string_view body = markup.substr(at + 1, close - at - 1);
        if (applyTag(body)) {
          restyle();
          at = close + 1;
          continue;
        }
        // Falls through after listing it: the '<' is stored as a character and the rest of the tag
        // follows in later rounds.
        out.unknownTags_.emplace_back(markup.substr(at, close - at + 1));
      }
    }
    out.characters_.push_back({NextCodepoint(markup, at), current});
  }
  return out;
}

std::string RichText::PlainText(std::size_t count) const {
  std::string out;
  // `count` is in codepoints, not bytes; a count beyond the end gives the whole text.
  for (std::size_t i = 0; i < characters_.size() && i < count; ++i) AppendUtf8(out, characters_[i].codepoint);
  return out;
}

}  // namespace engine::ui
