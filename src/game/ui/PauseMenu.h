#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// The way out of a level: a pause button, and a panel with resume, restart, settings and the main
// menu. The Escape key (the phone's back key) opens the panel, and closes what is open on it
// (settings first, then the panel); losing the window's focus pauses. Pausing stops game time
// (GameManager.TimeScale 0) and resuming gives back the time scale the game had; restart and the
// main menu load through the HUD manager (UIManager.Restart, UIManager.LoadScene "MainMenu"),
// which runs time again. While any object of `blockers` is shown (the mission panels, the loading
// panel), there is nothing to pause: the button hides and Escape does nothing.
class PauseMenu : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> panel;        // the pause panel
  engine::Handle<engine::SceneObject> pauseButton;  // shown while the game can be paused
  engine::Handle<engine::SceneObject> settings;     // the settings panel opened from the pause panel
  std::vector<engine::Handle<engine::SceneObject>> blockers;
  bool paused = false;                // runtime
  float timeScaleBeforePause = 1.0f;  // runtime

  PauseMenu();

  void Pause();
  void Resume();
  void Restart();
  void MainMenu();
  void OpenSettings();
  void CloseSettings();
  // What the back key does.
  void Back();

  void Update() override;
  void OnApplicationPause(bool pausedByApp) override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  bool Blocked() const;
  void SetShown(const engine::Handle<engine::SceneObject>& object, bool shown);
};

}  // namespace game
