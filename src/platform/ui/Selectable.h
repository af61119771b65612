#pragma once

#include "platform/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// Base of the widgets a user operates (Button, Toggle, Slider). Registered as the abstract class
// "Selectable" with the field `interactable`.
class Selectable : public Component {
 public:
  bool interactable = true;

  // What a user action needs: the object active in the hierarchy, this component enabled and
  // interactable, and every enabled CanvasGroup on the object and its ancestors interactable.
  bool IsInteractable() const;
  void SetInteractable(bool value) { interactable = value; }

  static void Register(ComponentRegistry& registry);

 protected:
  // Value changes notify only in a loaded scene: while content is being built, in templates and
  // in detached copies a write just stores the value.
  bool NotifiesChanges() const;
};

}  // namespace engine::ui
