#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

// Implemented by components (next to Component) that react to a pointer up on their object.
// UiEvents delivers it while the component is enabled and its object active in the hierarchy.
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

}  // namespace engine::ui
