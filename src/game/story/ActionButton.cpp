/*
 * Gives the button relays one place to look up, show and hide the action button and the objects
 * around it. Present has to succeed first, because the other methods use the button pointer
 * without testing it. A missing part is reported through Missing and comes back as nullptr, so the
 * caller skips just that step.
 */
#include "game/story/ActionButton.h"

#include <string>

#include "game/story/MissingReference.h"
#include "game/story/_UIPresser.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

void ActionButton::Missing(std::string_view part) const {
  engine::Log::Warning(relay_.className() + ".Button on '" + relay_.sceneObject().Path() + "' has no " +
                       std::string(part) + ": that step is skipped");
}

bool ActionButton::Present() const {
  if (button_) return true;
  MissingReference::Report(relay_, "Button", "no action button shown");
  return false;
}

_UIPresser* ActionButton::Presser() const {
  auto* presser = button_->sceneObject().GetComponent<_UIPresser>();
  if (!presser) Missing("_UIPresser");
  return presser;
}

engine::ui::Image* ActionButton::Image() const {
  auto* image = button_->sceneObject().GetComponent<engine::ui::Image>();
  if (!image) Missing("Image");
  return image;
}

// The holder is simply the parent in the scene, so a button object at the top level has none.
engine::SceneObject* ActionButton::Holder() const {
  engine::SceneObject* holder = button_->sceneObject().parent();
  if (!holder) Missing("holder (parent object)");
  return holder;
}

void ActionButton::Show(bool withHolder) const {
  button_->sceneObject().SetActive(true);
  if (!withHolder) return;
  if (engine::SceneObject* holder = Holder()) holder->SetActive(true);
}

// The button is hidden before the holder is looked up, so a missing holder costs a warning but
// does not leave the button showing.
void ActionButton::ClearAndHide() const {
  button_->onClick.RemoveAllListeners();
  button_->sceneObject().SetActive(false);
  if (engine::SceneObject* holder = Holder()) holder->SetActive(false);
}

}  // namespace game
