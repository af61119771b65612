/*
 * Passes pointer clicks on to onClick through an interactability check that sits in the handler,
 * not in Click itself.
 */
#include "platform/ui/Button.h"

#include "platform/core/ComponentRegistry.h"

namespace engine::ui {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) Click();
}

void Button::Register(ComponentRegistry& registry) {
  // Selectable is registered here only if it is still absent, so several widgets can share it as a
  // base.
  if (!registry.Of<Selectable>()) Selectable::Register(registry);
  registry.Add<Button>("Button")
      .Base<Selectable>()
      .Field("onClick", &Button::onClick)
      .Operation("Click", &Button::Click);
}

}  // namespace engine::ui
