/*
 * Registers the canvas size and sorting order as named fields, both plain values written without a
 * setter.
 */
#include "platform/ui/Canvas.h"

#include "platform/ComponentRegistry.h"

namespace engine::ui {

void Canvas::Register(ComponentRegistry& registry) {
  registry.Add<Canvas>("Canvas")
      .Field("referenceResolution", &Canvas::referenceResolution)
      .Field("sortingOrder", &Canvas::sortingOrder);
}

}  // namespace engine::ui
