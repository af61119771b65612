#include "game/ui/Splash.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
constexpr const char* kMenuScene = "MainMenu";
constexpr double kPauseSeconds = 2;
}  // namespace

bool Splash::NetworkReachable() const {
  return engine().application().internetReachability != engine::NetworkReachability::NotReachable;
}

void Splash::ShowAlert(bool shown) {
  if (engine::SceneObject* alert = Alert.Get()) alert->SetActive(shown);
}

void Splash::Start() {
  engine().application().sleepTimeout = engine::Application::kNeverSleep;
  // Any connection will do: this asks whether the network is reachable, not whether ads can load.
  if (NetworkReachable()) StartRoutine(LoadAfterPause(kMenuScene));
  else
    ShowAlert(true);
}

void Splash::Update() {
  if (!NetworkReachable()) ShowAlert(true);  // also once the load has begun: it carries on regardless
  else if (!load)
    StartRoutine(LoadAfterPause(kMenuScene));
}

engine::Routine Splash::LoadAfterPause(std::string scene) {
  load = true;
  ShowAlert(false);
  co_await engine::WaitForSeconds(kPauseSeconds);
  operation = engine().scenes().LoadSceneAsync(scene);
  if (!operation) co_return;  // logged by the scene manager
  std::shared_ptr<engine::AsyncLoad> pending = operation;
  while (!pending->isDone) co_await engine::NextFrame();
}

void Splash::OnApplicationPause(bool paused) {
  if (paused) Quit();
}

void Splash::Quit() { engine().application().Quit(); }

void Splash::Register(engine::ComponentRegistry& registry) {
  registry.Add<Splash>("Splash")
      .Field("Alert", &Splash::Alert)
      .Field("load", &Splash::load)
      .Operation("Quit", &Splash::Quit);
}

}  // namespace game
