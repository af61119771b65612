/*
 * Caches the parsed markup of a label and derives the character counts from it. Callers may change
 * the public fields directly, so Parsed compares them with the copies from the last parse at each
 * call instead of relying on setters.
 */
#include "platform/ui/Text.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine::ui {

const RichText& Text::Parsed() const {
  // A new label can match the initial cached copies without having been parsed, which is why
  // parsedOnce_ is tested too.
  if (!parsedOnce_ || parsedText_ != text || parsedRich_ != supportRichText) {
    parsed_ = RichText::Parse(text, supportRichText);
    parsedText_ = text;
    parsedRich_ = supportRichText;
    parsedOnce_ = true;
    if (!warned_ && !parsed_.unknownTags().empty()) {
      warned_ = true;
      Log::Warning("Text on '" + sceneObject().Path() + "': unknown rich-text tag '" + parsed_.unknownTags().front() +
                   "' shows as text");
    }
  }
  return parsed_;
}

int Text::visibleCharacters() const {
  int count = characterCount();
  // With 10 characters, a limit of -1 gives 10, 4 gives 4 and 50 gives 10.
  return maxVisibleCharacters < 0 ? count : std::min(maxVisibleCharacters, count);
}

void Text::Register(ComponentRegistry& registry) {
  if (!registry.Of<Graphic>()) Graphic::Register(registry);
  registry.Add<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Field("supportRichText", &Text::supportRichText)
      .Field("maxVisibleCharacters", &Text::maxVisibleCharacters)
      .State<int>("characterCount", [](const Text& t) { return t.characterCount(); })
      .State<std::string>("visibleText", [](const Text& t) { return t.visibleText(); })
      .Operation("SetText", &Text::SetText)
      .Operation("SetMaxVisibleCharacters", &Text::SetMaxVisibleCharacters);
}

}  // namespace engine::ui
