/*
 * Tracks whether a widget is held down and derives its tint from that; IsInteractable decides both
 * whether a press counts and whether the disabled colour shows.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && !destroyPending() && CanvasGroup::AllowsInteraction(sceneObject());
}

Color Selectable::Tint() const {
  // Tested before the press, so a widget made non-interactable while held shows disabledColor at
  // once.
  if (!IsInteractable()) return disabledColor;
  return pressed_ ? pressedColor : normalColor;
}

void Selectable::OnPointerDown(const PointerEventData&) { pressed_ = IsInteractable(); }

void Selectable::OnPointerUp(const PointerEventData&) { pressed_ = false; }

// Pointer ups reach enabled components only, so a press left standing here could still show after
// re-enabling.
void Selectable::OnDisable() { pressed_ = false; }

bool Selectable::NotifiesChanges() const { return sceneObject().scene() != nullptr; }

void Selectable::Register(ComponentRegistry& registry) {
  registry.Add<Selectable>("Selectable")
      .Abstract()
      .Field("interactable", &Selectable::interactable)
      .Field("normalColor", &Selectable::normalColor)
      .Field("pressedColor", &Selectable::pressedColor)
      .Field("disabledColor", &Selectable::disabledColor)
      .Operation("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine::ui
