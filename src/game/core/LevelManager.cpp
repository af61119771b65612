/*
 * Moves the player on by rewriting the stored activity index and then acting on it.
 * NextActivityLoad stores the following index, or leaves the choice to RandomLevel after the last
 * activity; both finish in ActivateLevel, which unlocks, shows the stored activity and tells the
 * UI manager. Restarting and leaving for the menu change no preference and only call the UI
 * manager.
 */
#include "game/core/LevelManager.h"
#include "game/core/SaturatingInt.h"

#include "game/core/Activity.h"
#include "game/core/ActivityManager.h"
#include "game/core/PrefKeys.h"
#include "game/core/Util.h"
#include "game/ui/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"

namespace game {

int LevelManager::ActivityCount() const {
  ActivityManager* manager = ActivityManager::Instance();
  // Gives 0 without an activity manager, which callers cannot tell from an empty list.
  return manager ? static_cast<int>(manager->Activity.size()) : 0;
}

void LevelManager::NextActivityLoad() {
  currentActiveLevel = engine().prefs().GetInt(keys::kActivity);
  int n = ActivityCount();
  // With 5 activities, a stored 2 becomes 3, while a stored 4 is the last and gets a random index
  // instead.
  if (currentActiveLevel == n - 1) {
    RandomLevel();
    return;
  }
  engine().prefs().SetInt(keys::kActivity, SaturatingAdd(currentActiveLevel, 1, "the next activity index"));
  ActivateLevel();
}

void LevelManager::RandomLevel() {
  int n = ActivityCount();
  // Every activity but the last; with a single activity, 0.
  int r = engine().random().Range(0, n - 1);
  // Stored before ActivateLevel, which reads the preference again to decide what to show.
  engine().prefs().SetInt(keys::kActivity, r);
  if (ActivityManager* manager = ActivityManager::Instance())
    CurrentACtivity = engine::Handle<game::Activity>(manager->ShowOnly(r));
  ActivateLevel();
}

void LevelManager::ActivateLevel() {
  int n = ActivityCount();
  // currentActiveLevel still holds the index from before the move, so adding 1 gives the level to
  // unlock. Coming from 2 of 5 this unlocks 3; coming from 4, the last, nothing is left to unlock.
  if (currentActiveLevel < n - 1)
    Util::SetLevelStatus(SaturatingAdd(currentActiveLevel, 1, "the next activity index"), 1);
  if (ActivityManager* manager = ActivityManager::Instance())
    CurrentACtivity = engine::Handle<game::Activity>(manager->ShowOnly(engine().prefs().GetInt(keys::kActivity)));
  // Comes last, once the unlock and the new index are stored, since the UI manager's move reloads
  // the scene.
  if (UIManager* ui = UIManager::Instance()) ui->Next();
}

void LevelManager::RestartThisLevel() {
  if (UIManager* ui = UIManager::Instance()) ui->Restart();
}

void LevelManager::MainMenu() {
  if (UIManager* ui = UIManager::Instance()) ui->LoadScene("MainMenu");
}

void LevelManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<LevelManager>("LevelManager")
      .Field("currentActiveLevel", &LevelManager::currentActiveLevel)
      .Operation("NextActivityLoad", &LevelManager::NextActivityLoad)
      .Operation("RandomLevel", &LevelManager::RandomLevel)
      .Operation("ActivateLevel", &LevelManager::ActivateLevel)
      .Operation("RestartThisLevel", &LevelManager::RestartThisLevel)
      .Operation("MainMenu", &LevelManager::MainMenu);
}

}  // namespace game
