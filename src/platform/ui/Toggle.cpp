/*
 * Keeps a boolean and its graphic in step: clicks, setters and field writes all end in Set, which
 * ignores an unchanged value and otherwise stores, updates the graphic and notifies last, so
 * listeners see the finished state.
 */
#include "platform/ui/Toggle.h"

#include "platform/core/ComponentRegistry.h"

namespace engine::ui {

void Toggle::SetIsOn(bool on) { Set(on, NotifiesChanges()); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (isOn_.get() == on) return;
  isOn_.Store(on);
  ShowGraphic();
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_.get());
}

// Set skips unchanged values, so a toggle still at its starting value needs its graphic matched
// here.
void Toggle::Awake() { ShowGraphic(); }

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn_.get());
}

void Toggle::Register(ComponentRegistry& registry) {
  if (!registry.Of<Selectable>()) Selectable::Register(registry);
  registry.Add<Toggle>("Toggle")
      .Base<Selectable>()
      .Field("isOn", &Toggle::isOn_)
      .Field("graphic", &Toggle::graphic)
      .Field("onValueChanged", &Toggle::onValueChanged)
      .Operation("SetIsOn", &Toggle::SetIsOn)
      .Operation("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify);
}

}  // namespace engine::ui
