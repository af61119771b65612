/*
 * Turns the container's children into an indexed list and shows the one that the stored index
 * selects. Awake claims the instance and queues Init, which fills the list and then activates the
 * choice through ShowOnly. LevelManager uses the list's size and ShowOnly for its own moves, so
 * the child order defines what every stored index means.
 */
#include "game/core/ActivityManager.h"

#include <string>

#include "game/core/Activity.h"
#include "game/core/GameManager.h"
#include "game/core/ManagerStartup.h"
#include "game/core/PrefKeys.h"
#include "game/core/SaveManager.h"
#include "game/core/SingletonLookup.h"
#include "game/core/Util.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"

namespace game {

engine::Handle<ActivityManager> ActivityManager::_Instance;

ActivityManager* ActivityManager::Instance() { return LookUpInstance(_Instance); }

void ActivityManager::Awake() { ClaimAndQueueInit<&ActivityManager::Init>(_Instance, this); }

void ActivityManager::Init() {
  saveManager = engine::Handle<SaveManager>(SaveManager::Instance());
  // The list has to be filled before NextActivity, because ShowOnly activates nothing when it is
  // empty.
  GetActivites();
  NextActivity();
  // Replaces the value GetActivites has just read from the "Activity" preference with the index
  // that Util reports.
  currentActiveLevel = Util::GetCurrentlyActiveLevelIndex();
}

void ActivityManager::GetRefferences() { saveManager = engine::Handle<SaveManager>(SaveManager::Instance()); }

void ActivityManager::GetActivites() {
  // Cleared first so that a repeated call rebuilds the list instead of adding each child twice.
  Activity.clear();
  if (engine::SceneObject* container = Activities.Get()) {
    for (auto& child : container->children()) Activity.emplace_back(child.get());
  } else {
    engine::Log::Warning("ActivityManager.Activities is not set: no activity to show");
  }
  currentActiveLevel = engine().prefs().GetInt(keys::kActivity);
  engine::Log::Info(std::to_string(currentActiveLevel));
}

void ActivityManager::NextActivity() { ShowOnly(engine().prefs().GetInt(keys::kActivity)); }

game::Activity* ActivityManager::ShowOnly(int index) {
  // All are switched off before one is switched on, so no two missions of the list stay active
  // together.
  for (auto& object : Activity)
    if (engine::SceneObject* o = object.Get()) o->SetActive(false);
  if (Activity.empty()) {
    CurrentACtivity.Reset();
    return nullptr;
  }
  // With 5 activities, 0 to 4 pass, while -1 and 5 fall back to 0. Only the local index changes;
  // the stored preference keeps its value.
  if (index < 0 || index >= static_cast<int>(Activity.size())) {
    engine::Log::Warning("stored activity " + std::to_string(index) + " is outside the " +
                         std::to_string(Activity.size()) + " activities; starting activity 0");
    index = 0;
  }
  engine::SceneObject* chosen = Activity[static_cast<std::size_t>(index)].Get();
  if (!chosen) {
    CurrentACtivity.Reset();
    return nullptr;
  }
  chosen->SetActive(true);
  // The member named Activity hides the class of that name in here, hence the game:: prefix. An
  // object without the component is still shown, but the handle is empty and the result is null.
  CurrentACtivity = engine::Handle<game::Activity>(chosen->GetComponent<game::Activity>());
  return CurrentACtivity.Get();
}

void ActivityManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<ActivityManager>("ActivityManager")
      .Field("InitFromGameManager", &ActivityManager::InitFromGameManager)
      .Field("Activities", &ActivityManager::Activities)
      .Field("currentActiveLevel", &ActivityManager::currentActiveLevel)
      .Operation("Init", &ActivityManager::Init)
      .Operation("GetActivites", &ActivityManager::GetActivites)
      .Operation("NextActivity", &ActivityManager::NextActivity)
      .Operation("GetRefferences", &ActivityManager::GetRefferences);
}

}  // namespace game
