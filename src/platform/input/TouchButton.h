#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::input {

// An on-screen button that feeds a named button ("Jump", "Run"): held while any finger (or the
// mouse) that pressed it is down; down in the frame it is first pressed. A UI widget: it needs a
// raycast-target Graphic on its object or a child. Switching it off, a finger that goes away without
// lifting (focus lost), or the controls made non-interactable lets it go.
class TouchButton : public Component, public ui::IPointerDownHandler, public ui::IPointerUpHandler {
 public:
  std::string buttonName = "Jump";

  TouchButton();

  bool held() const { return !pointers_.empty(); }

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnPointerDown(const ui::PointerEventData& event) override;
  void OnPointerUp(const ui::PointerEventData& event) override;

  static void Register(ComponentRegistry& registry);

 private:
  void Feed();
  std::vector<int> pointers_;  // pointer ids pressing it
};

}  // namespace engine::input
