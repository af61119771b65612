#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

// Implemented by components (next to Component) that react to a user click on their object
// (Button and Toggle do). UiEvents delivers it while the component is enabled and its object
// active in the hierarchy; Selectables further check their own IsInteractable.
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

}  // namespace engine::ui
