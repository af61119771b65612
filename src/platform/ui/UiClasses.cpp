/*
 * Registers the UI component classes in one call, skipping those the registry already holds.
 */
#include "platform/ui/UiClasses.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/RenderClasses.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/NavigationMarkers.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace engine::ui {

namespace {
template <class T>
void Once(ComponentRegistry& registry) {
  // The test is needed because classes also register their bases: Text::Register adds Graphic, and
  // Toggle and Slider add Selectable. A class may therefore be present before its own turn, and
  // whoever calls RegisterUiClasses may have registered some beforehand.
  if (!registry.Of<T>()) T::Register(registry);
}
}  // namespace

void RegisterUiClasses(ComponentRegistry& registry) {
  render::RegisterRenderClasses(registry);  // NavigationMarkers takes a Camera argument
  Once<Graphic>(registry);
  Once<Text>(registry);
  Once<Image>(registry);
  Once<Canvas>(registry);
  Once<RectTransform>(registry);
  Once<CanvasGroup>(registry);
  Once<Selectable>(registry);
  Once<Button>(registry);
  Once<Toggle>(registry);
  Once<Slider>(registry);
  Once<NavigationMarkers>(registry);
  Once<Outline>(registry);
  Once<SafeArea>(registry);
}

}  // namespace engine::ui
