#pragma once

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/ui/IPointerDownHandler.h"
#include "platform/ui/IPointerUpHandler.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Base of the widgets a user operates (Button, Toggle, Slider). Registered as the abstract class
// "Selectable" with the field `interactable`. It shows its state on the Image of its own object:
// the renderer multiplies that image's colour by Tint(), pressedColor between a pointer down and
// the release, disabledColor while the widget cannot be operated (not interactable, or in a group
// that is not), normalColor otherwise.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  bool interactable = true;
  Color normalColor = Color::White();
  Color pressedColor{0.72f, 0.72f, 0.72f, 1.0f};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};

  bool pressed() const { return pressed_; }
  Color Tint() const;
  void OnPointerDown(const PointerEventData& event) override;
  void OnPointerUp(const PointerEventData& event) override;
  void OnDisable() override;

  // What a user action needs: the object active in the hierarchy, this component enabled and
  // interactable, and every enabled CanvasGroup on the object and its ancestors interactable.
  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }

  static void Register(ComponentRegistry& registry);

 protected:
  // Value changes notify only in a loaded scene: while content is being built, in templates and
  // in detached copies a write just stores the value.
  bool NotifiesChanges() const;

 private:
  bool pressed_ = false;
};

}  // namespace engine::ui
