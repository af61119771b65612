/*
 * Describes the outline's colour, its offset from the graphic and its alpha flag to the component
 * registry.
 */
#include "platform/ui/Outline.h"

#include "platform/core/ComponentRegistry.h"

namespace engine::ui {

void Outline::Register(ComponentRegistry& registry) {
  registry.Add<Outline>("Outline")
      .Field("effectColor", &Outline::effectColor)
      .Field("effectDistance", &Outline::effectDistance)
      .Field("useGraphicAlpha", &Outline::useGraphicAlpha);
}

}  // namespace engine::ui
