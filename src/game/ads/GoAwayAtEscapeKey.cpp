/*
 * Asks for per-frame updates and deactivates its own object when Escape goes up; acting on release
 * means holding the key down does nothing yet.
 */
#include "game/ads/GoAwayAtEscapeKey.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace game {

GoAwayAtEscapeKey::GoAwayAtEscapeKey() { ReceiveCallbacks(engine::kUpdate); }

void GoAwayAtEscapeKey::Update() {
  if (engine::input::Input::For(engine()).GetKeyUp(engine::input::Key::Escape)) sceneObject().SetActive(false);
}

void GoAwayAtEscapeKey::Register(engine::ComponentRegistry& registry) {
  registry.Add<GoAwayAtEscapeKey>("GoAwayAtEscapeKey");
}

}  // namespace game
