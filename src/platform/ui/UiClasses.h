#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Registers the widgets (Graphic, Text, Image, Canvas, RectTransform, CanvasGroup, Selectable,
// Button, Toggle, Slider, NavigationMarkers) and, first, the render classes they refer to
// (render::RegisterRenderClasses). Classes already registered are kept, so the order of the
// registration calls does not matter.
void RegisterUiClasses(ComponentRegistry& registry);

}  // namespace engine::ui
