#pragma once

#include <array>
#include <string>

#include "platform/core/FieldTraits.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Where the lines of a label sit inside its rectangle.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

// A text label of the HUD: its text, colour (from Graphic) and size, with rich-text markup (see
// RichText) and a count of the characters that show, for text typed letter by letter. The desktop
// renderer draws it; headless it holds the state tests read.
class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 24;  // reference-resolution pixels
  // Centred by default: most labels of the HUD sit on buttons and panels. Lines wider than the
  // rectangle wrap at spaces.
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool supportRichText = true;  // false: tags show as they are written
  // How many characters show, from the first; tags never count. Negative: all of them. The whole
  // text is laid out whatever shows, so typed words do not jump from line to line.
  int maxVisibleCharacters = -1;

  void SetText(std::string value) { text = std::move(value); }
  void SetMaxVisibleCharacters(int count) { maxVisibleCharacters = count; }

  // The text read for markup, kept until the text or supportRichText changes. The first unknown
  // tag a label meets is logged once, as a warning naming the label.
  const RichText& Parsed() const;
  // Characters of the text that can show (tags left out).
  int characterCount() const { return static_cast<int>(Parsed().visibleCount()); }
  // How many show now: maxVisibleCharacters within 0..characterCount().
  int visibleCharacters() const;
  // What shows now, without markup.
  std::string visibleText() const { return Parsed().PlainText(static_cast<std::size_t>(visibleCharacters())); }

  // Registers Graphic as well when it is not registered yet.
  static void Register(ComponentRegistry& registry);

 private:
  mutable RichText parsed_;
  mutable std::string parsedText_;
  mutable bool parsedRich_ = true, parsedOnce_ = false, warned_ = false;
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::TextAnchor> {
  static constexpr std::array names{"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};
}  // namespace engine
