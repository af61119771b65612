/*
 * Runs pausing from one flag, `paused`: Pause and Resume check it before acting, so a repeated
 * call changes nothing, and Back chooses between them by it. The time scale is saved on the way in
 * and put back on Resume, through GameManager when there is one and straight on the engine's clock
 * otherwise. Restart and MainMenu clear the flag and hand the scene load to UIManager. Update
 * polls the Escape key and works out each frame whether the pause button shows.
 */
#include "game/ui/PauseMenu.h"

#include "game/core/GameManager.h"
#include "game/ui/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace game {

PauseMenu::PauseMenu() { ReceiveCallbacks(engine::kUpdate); }

bool PauseMenu::Blocked() const {
  // One active blocker is enough. A blocker under a hidden parent does not count, and empty
  // handles are skipped.
  for (const auto& blocker : blockers)
    if (const engine::SceneObject* o = blocker.Get(); o && o->activeInHierarchy()) return true;
  return false;
}

void PauseMenu::SetShown(const engine::Handle<engine::SceneObject>& object, bool shown) {
  if (engine::SceneObject* o = object.Get()) o->SetActive(shown);
}

void PauseMenu::Pause() {
  if (paused || Blocked()) return;
  paused = true;
  // Must be read before time is stopped; the early return above keeps a second Pause from saving 0
  // as the scale to restore.
  timeScaleBeforePause = engine().time().timeScale;
  if (GameManager* manager = GameManager::Instance()) manager->TimeScale(0);
  else
    engine().time().timeScale = 0;
  SetShown(panel, true);
  SetShown(pauseButton, false);
}

void PauseMenu::Resume() {
  if (!paused) return;
  paused = false;
  // Hidden along with the panel, so the next pause does not open with settings already showing.
  SetShown(settings, false);
  SetShown(panel, false);
  SetShown(pauseButton, true);
  if (GameManager* manager = GameManager::Instance()) manager->TimeScale(timeScaleBeforePause);
  else
    engine().time().timeScale = timeScaleBeforePause;
}

void PauseMenu::Restart() {
  paused = false;
  if (UIManager* ui = UIManager::Instance()) ui->Restart();
  else
    engine::Log::Warning("PauseMenu on '" + sceneObject().Path() + "': no UIManager to restart the level");
}

void PauseMenu::MainMenu() {
  paused = false;
  if (UIManager* ui = UIManager::Instance()) ui->LoadScene("MainMenu");
  else
    engine::Log::Warning("PauseMenu on '" + sceneObject().Path() + "': no UIManager to load the main menu");
}

void PauseMenu::OpenSettings() {
  if (paused) SetShown(settings, true);
}

void PauseMenu::CloseSettings() { SetShown(settings, false); }

void PauseMenu::Back() {
  if (!paused) {
    Pause();
    return;
  }
  if (const engine::SceneObject* open = settings.Get(); open && open->activeInHierarchy()) CloseSettings();
  else
    Resume();
}

void PauseMenu::Update() {
  if (engine::input::Input::For(engine()).GetKeyDown(engine::input::Key::Escape)) Back();
  // The button is there only while there is something to pause.
  if (engine::SceneObject* button = pauseButton.Get()) {
    // Worked out after Back has run, so an Escape press in this frame already counts.
    const bool offered = !paused && !Blocked();
    if (button->activeSelf() != offered) button->SetActive(offered);
  }
}

// Coming back to the app does not resume: the game stays paused until the player acts.
void PauseMenu::OnApplicationPause(bool pausedByApp) {
  if (pausedByApp) Pause();
}

void PauseMenu::Register(engine::ComponentRegistry& registry) {
  registry.Add<PauseMenu>("PauseMenu")
      .Field("panel", &PauseMenu::panel)
      .Field("pauseButton", &PauseMenu::pauseButton)
      .Field("settings", &PauseMenu::settings)
      .Field("blockers", &PauseMenu::blockers)
      .Field("paused", &PauseMenu::paused)
      .Field("timeScaleBeforePause", &PauseMenu::timeScaleBeforePause)
      .Operation("Pause", &PauseMenu::Pause)
      .Operation("Resume", &PauseMenu::Resume)
      .Operation("Restart", &PauseMenu::Restart)
      .Operation("MainMenu", &PauseMenu::MainMenu)
      .Operation("OpenSettings", &PauseMenu::OpenSettings)
      .Operation("CloseSettings", &PauseMenu::CloseSettings)
      .Operation("Back", &PauseMenu::Back);
}

}  // namespace game
