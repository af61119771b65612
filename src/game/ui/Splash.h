#pragma once

#include <memory>
#include <string>

#include "platform/core/AsyncLoad.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// The first screen: keeps the screen awake, waits for a network connection (showing the
// no-network alert meanwhile) and then loads the main menu after a short pause.
class Splash : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> Alert;     // the no-network alert, with a quit button
  bool load = false;                             // the menu load has begun
  std::shared_ptr<engine::AsyncLoad> operation;  // the menu load

  Splash() { ReceiveCallbacks(engine::kUpdate); }

  void Quit();

  void Start() override;
  void Update() override;
  // Sent to the background while the splash runs: the game quits rather than load behind it.
  void OnApplicationPause(bool paused) override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  bool NetworkReachable() const;
  void ShowAlert(bool shown);
  engine::Routine LoadAfterPause(std::string scene);
};

}  // namespace game
