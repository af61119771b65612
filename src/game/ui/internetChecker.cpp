/*
 * Polls the engine's reachability every frame and sets the alert's visibility from it, so the
 * alert also goes away by itself once a connection returns; Quit closes the application.
 */
#include "game/ui/internetChecker.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

void internetChecker::Update() {
  if (engine::SceneObject* alert = AlertCanvas.Get())
    alert->SetActive(engine().application().internetReachability == engine::NetworkReachability::NotReachable);
}

void internetChecker::Quit() { engine().application().Quit(); }

void internetChecker::Register(engine::ComponentRegistry& registry) {
  registry.Add<internetChecker>("internetChecker")
      .Field("AlertCanvas", &internetChecker::AlertCanvas)
      .Operation("Quit", &internetChecker::Quit);
}

}  // namespace game
