#pragma once

#include "platform/core/EventList.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// A clickable widget. A user click (UiEvents::Click) runs onClick only while IsInteractable();
// the operation Click runs it from code whatever the button's state, even while hidden.
class Button : public Selectable, public IPointerClickHandler {
 public:
  EventList onClick;

  // Runs onClick now.
  void Click() { onClick.Invoke(); }
  void OnPointerClick(const PointerEventData& event) override;

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::ui
