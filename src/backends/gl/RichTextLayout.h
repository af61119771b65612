#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace backends {

class FontAtlas;

// Places the characters of a label read for markup (engine::ui::RichText) inside its rectangle,
// in canvas reference pixels (origin bottom-left, y up), each at its own size: lines break at '\n'
// and wrap at spaces where they would be wider than the rectangle, each line is as tall as its
// tallest character, and the block sits by the label's alignment. The whole text is laid out; only
// the first `visible` characters give quads, so text typed letter by letter stays where it lands.
class RichTextLayout {
 public:
  struct Quad {
    engine::ui::Rect rect;
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};  // atlas coordinates, v down
    bool hasColor = false;               // otherwise the label's colour
    engine::Color color;
    bool bold = false, italic = false;
    float size = 0;      // the character's size in reference pixels
    float baseline = 0;  // y of its line's baseline, where italics lean from
  };

  // Clears `out` first. `visible` < 0: every character.
  static void Lay(const FontAtlas& font, const engine::ui::RichText& text, float fontSize, const engine::ui::Rect& box,
                  engine::ui::TextAnchor alignment, int visible, std::vector<Quad>& out);
};

}  // namespace backends
