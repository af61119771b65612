/*
 * Describes the colour and hit-test flag shared by drawable widgets to the component registry,
 * under an abstract entry.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/ComponentRegistry.h"

namespace engine::ui {

void Graphic::Register(ComponentRegistry& registry) {
  registry.Add<Graphic>("Graphic")
      .Abstract()
      .Field("color", &Graphic::color)
      .Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine::ui
