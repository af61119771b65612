/*
 * Shows or hides lock overlays according to the stored level statuses. OnEnable marks level 0 as
 * unlocked, Start fills the slots from the container's children and refreshes each filled one, and
 * LockUnlockLevel can be called later to refresh a single level. Update watches for the key that
 * erases the stored preferences.
 */
#include "game/ui/LevelLockUnlock.h"

#include "game/core/Util.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/input/Input.h"

namespace game {

void LevelLockUnlock::OnEnable() { Util::SetLevelStatus(0, 1); }

void LevelLockUnlock::Start() {
  // Replaces whatever the field held with eight empty handles, so slots without a child stay empty
  // and are skipped below.
  levels.assign(kSlots, {});
  if (engine::SceneObject* container = levelContainer.Get())
    for (std::size_t k = 0; k < container->childCount() && k < levels.size(); ++k)
      levels[k] = engine::Handle<engine::SceneObject>(container->child(k));
  for (int k = 0; k < kSlots; ++k)
    if (levels[static_cast<std::size_t>(k)].Get()) LockUnlockLevel(firstLevel + k);
}

void LevelLockUnlock::LockUnlockLevel(int index) {
  // Level numbers are global, slots are local: with firstLevel 8, level 10 is slot 2, and level 7
  // gives -1 and is ignored.
  const int slot = index - firstLevel;
  if (slot < 0 || slot >= static_cast<int>(levels.size())) return;
  engine::SceneObject* level = levels[static_cast<std::size_t>(slot)].Get();
  engine::SceneObject* lock = level ? level->child(0) : nullptr;
  // Any status other than 1 counts as locked.
  if (lock) lock->SetActive(Util::GetLevelStatus(index) != 1);
}

// The screens already shown keep what they show; the erase reaches storage at the next save
// (a scene load or quitting).
void LevelLockUnlock::Update() {
  if (firstLevel != 0) return;
  if (!engine::input::Input::For(engine()).GetKeyDown(engine::input::Key::K)) return;
  engine().prefs().DeleteAll();
  engine::Log::Info("All Player Prefs Deleted");
}

void LevelLockUnlock::Register(engine::ComponentRegistry& registry) {
  registry.Add<LevelLockUnlock>("LevelLockUnlock")
      .Field("levelContainer", &LevelLockUnlock::levelContainer)
      .Field("firstLevel", &LevelLockUnlock::firstLevel)
      .Field("levels", &LevelLockUnlock::levels)
      .Operation("LockUnlockLevel", &LevelLockUnlock::LockUnlockLevel);
}

}  // namespace game
