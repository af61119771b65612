/*
 * Decides when a widget accepts user input and when its value changes may be announced.
 */
#include "platform/ui/Selectable.h"

#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"
#include "platform/ui/CanvasGroup.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  // The widget's own state comes first, so the walk up the hierarchy for groups runs only when
  // that passes.
  return interactable && isActiveAndEnabled() && !destroyPending() && CanvasGroup::AllowsInteraction(gameObject());
}

bool Selectable::NotifiesChanges() const { return gameObject().scene() != nullptr; }

void Selectable::Register(ComponentRegistry& registry) {
  registry.Add<Selectable>("Selectable")
      .Abstract()
      .Field("interactable", &Selectable::interactable)
      .Operation("SetInteractable", &Selectable::SetInteractable);
}

}  // namespace engine::ui
