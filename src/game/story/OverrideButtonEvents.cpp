/*
 * Lends a shared button to one scene step and gives it back after a click. PassEventToButton
 * installs the click handler and keeps its id in listenerId_; TaskOnClick uses that id to remove
 * exactly this handler, then runs the step and hides the button.
 */
#include "game/story/OverrideButtonEvents.h"

#include "game/story/MissingReference.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"

namespace game {

void OverrideButtonEvents::PassEventToButton() {
  engine::ui::Button* button = passButton.Get();
  if (!button) {
    MissingReference::Report(*this, "passButton", "no button taken over");
    return;
  }
  button->sceneObject().SetActive(true);
  // Clearing first means a second takeover still leaves one handler, the one listenerId_ names.
  button->onClick.RemoveAllListeners();
  listenerId_ = button->onClick.AddListener(*this, &OverrideButtonEvents::TaskOnClick);
}

void OverrideButtonEvents::TaskOnClick() {
  if (engine::ui::Button* button = passButton.Get(); button && listenerId_ >= 0) {
    button->onClick.RemoveListener(listenerId_);
    listenerId_ = -1;
  }
  if (passButton) passButtonEvents.Invoke();
  // The handle is read again because the events just invoked may have destroyed the button.
  if (engine::ui::Button* button = passButton.Get()) button->sceneObject().SetActive(false);
}

// Only the object is hidden: the handler and listenerId_ stay, so isOverriding() does not change
// here.
void OverrideButtonEvents::HideButton() {
  if (engine::ui::Button* button = passButton.Get()) button->sceneObject().SetActive(false);
  else
    MissingReference::Report(*this, "passButton", "no button to hide");
}

void OverrideButtonEvents::OnTriggerExit(engine::Collider&) { HideButton(); }

void OverrideButtonEvents::Register(engine::ComponentRegistry& registry) {
  registry.Add<OverrideButtonEvents>("OverrideButtonEvents")
      .Field("passButton", &OverrideButtonEvents::passButton)
      .Field("passButtonEvents", &OverrideButtonEvents::passButtonEvents)
      .Operation("PassEventToButton", &OverrideButtonEvents::PassEventToButton)
      .Operation("TaskOnClick", &OverrideButtonEvents::TaskOnClick);
}

}  // namespace game
