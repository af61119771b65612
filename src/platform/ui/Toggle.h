#pragma once

#include "platform/core/Handle.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/IPointerClickHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SetterField.h"
#include "platform/ui/ValueEvent.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// An on/off switch. A user click flips it while IsInteractable(). Whenever isOn changes to a
// different value — by a click, from code or through the field — onValueChanged receives the new
// value; writing the value it already has does nothing. Outside a loaded scene (content being
// built, templates) writes only store the value. `graphic` (a checkmark) is enabled exactly while on.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ValueEvent<bool> onValueChanged;
  Handle<Graphic> graphic;

  bool isOn() const { return isOn_.get(); }
  void SetIsOn(bool on);
  // Changes the value and the graphic without notifying.
  void SetIsOnWithoutNotify(bool on);

  void Awake() override;
  void OnPointerClick(const PointerEventData& event) override;

  static void Register(ComponentRegistry& registry);

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();

  SetterField<bool> isOn_{*this, [](Component& c, const bool& v) { static_cast<Toggle&>(c).SetIsOn(v); }, false};
};

}  // namespace engine::ui
