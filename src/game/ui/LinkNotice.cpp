/*
 * Shows a message and hides it after a delay, using a running number to tell overlapping waits
 * apart.
 */
#include "game/ui/LinkNotice.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void LinkNotice::Show(std::string message) {
  engine::Log::Info("Notice: " + message);
  if (engine::ui::Text* text = label.Get()) text->text = message;
  sceneObject().SetActive(true);
  // The object may sit under an inactive parent; the message is still logged.
  if (sceneObject().activeInHierarchy()) StartRoutine(HideLater(++shown_));
}

engine::Routine LinkNotice::HideLater(int shown) {
  co_await engine::WaitForSecondsRealtime(seconds);
  // After two quick messages the waits carry 1 and 2; when the first ends shown_ is 2, so the
  // notice stays until the second ends.
  if (shown == shown_) sceneObject().SetActive(false);
}

void LinkNotice::Register(engine::ComponentRegistry& registry) {
  registry.Add<LinkNotice>("LinkNotice")
      .Field("label", &LinkNotice::label)
      .Field("seconds", &LinkNotice::seconds)
      .Operation("Show", &LinkNotice::Show);
}

}  // namespace game
