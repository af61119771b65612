/*
 * Holds a named button down for as long as at least one pointer presses it. Pointer events and
 * Update change the list of pressing pointers, and Feed then writes whether the list is empty to
 * the engine's Input.
 */
#include "platform/input/TouchButton.h"

#include <algorithm>
#include <cstdint>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/PointerPositions.h"
#include "platform/ui/CanvasGroup.h"

namespace engine::input {

TouchButton::TouchButton() { ReceiveCallbacks(kUpdate); }

void TouchButton::OnEnable() {
  if (Input* input = Input::Find(engine())) input->axes().DeclareButton(buttonName);
}

void TouchButton::OnDisable() {
  // Emptied before Feed, so that disabling a pressed button releases it.
  pointers_.clear();
  Feed();
}

void TouchButton::OnPointerDown(const ui::PointerEventData& event) {
  if (!ui::CanvasGroup::AllowsInteraction(sceneObject())) return;
  if (std::find(pointers_.begin(), pointers_.end(), event.pointerId) == pointers_.end())
    pointers_.push_back(event.pointerId);
  Feed();
}

void TouchButton::OnPointerUp(const ui::PointerEventData& event) {
  // Not subject to the interaction check, so a press can end even after the group was blocked.
  std::erase(pointers_, event.pointerId);
  Feed();
}

void TouchButton::Update() {
  if (pointers_.empty()) return;
  if (!ui::CanvasGroup::AllowsInteraction(sceneObject())) {
    pointers_.clear();
  } else {
    // Fingers that went away without a pointer-up (the mouse and code presses end with one).
    const Input& input = Input::For(engine());
    // Negative ids are kept here, as they have no touch that could vanish.
    std::erase_if(pointers_, [&](int id) { return id >= 0 && !PointerPositions::Find(input, id); });
  }
  Feed();
}

void TouchButton::Feed() {
  // Without an attached Input the state is simply not written.
  if (Input* input = Input::Find(engine()))
    input->axes().SetButton(buttonName, reinterpret_cast<std::uintptr_t>(this), !pointers_.empty());
}

void TouchButton::Register(ComponentRegistry& registry) {
  registry.Add<TouchButton>("TouchButton").Field("buttonName", &TouchButton::buttonName);
}

}  // namespace engine::input
