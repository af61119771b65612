/*
 * Puts the label's fields and its SetText operation into the component registry, with Graphic
 * added beforehand because the entry names it as base.
 */
#include "platform/ui/Text.h"

#include "platform/ComponentRegistry.h"

namespace engine::ui {

void Text::Register(ComponentRegistry& registry) {
  if (!registry.Of<Graphic>()) Graphic::Register(registry);
  registry.Add<Text>("Text")
      .Base<Graphic>()
      .Field("text", &Text::text)
      .Field("fontSize", &Text::fontSize)
      .Field("alignment", &Text::alignment)
      .Operation("SetText", &Text::SetText);
}

}  // namespace engine::ui
