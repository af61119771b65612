#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/Rect.h"
#include "platform/ui/Text.h"

namespace backends {

class FontAtlas;

// Places the glyphs of a label inside its rectangle, in canvas reference pixels (origin
// bottom-left, y up): lines break at '\n' and wrap at spaces where they would be wider than the
// rectangle (a single word wider than it stays whole), the block sits by the label's alignment,
// and the rich-text tags <b> <i> <color=...> <size=...> (and their closing forms) are left out.
class TextLayout {
 public:
  struct Quad {
    engine::ui::Rect rect;
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // atlas coordinates, v down
  };

  // Clears `out` first.
  static void Lay(const FontAtlas& font, std::string_view text, float fontSize, const engine::ui::Rect& box,
                  engine::ui::TextAnchor alignment, std::vector<Quad>& out);
  // The text as codepoints, without rich-text tags; malformed UTF-8 bytes read as U+FFFD.
  static std::u32string Decode(std::string_view text);
};

}  // namespace backends
