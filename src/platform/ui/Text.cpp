#include "platform/ui/Text.h"

#include "platform/ComponentRegistry.h"

namespace engine::ui {

void Text::Register(ComponentRegistry& registry) {
  registry.Add<Text>("Text")
      .Field("text", &Text::text)
      .Field("color", &Text::color)
      .Field("fontSize", &Text::fontSize)
      .Operation("SetText", &Text::SetText);
}

}  // namespace engine::ui
