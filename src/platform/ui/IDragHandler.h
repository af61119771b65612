#pragma once

#include "platform/ui/PointerEventData.h"

namespace engine::ui {

// Implemented by components (next to Component) that follow a pointer moving while it is held
// down after a press on their object. Front ends send the moves to the object that took the
// press (UiEvents::Drag), wherever the pointer is now.
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(const PointerEventData& event) = 0;
};

}  // namespace engine::ui
