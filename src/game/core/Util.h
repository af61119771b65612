#pragma once

namespace engine {
class PreferenceStore;
}

namespace game {

// Per-level unlock and completion flags and the level chosen last, in the preference store of the running engine.
// Without a running engine reads give 0 and writes do nothing.
class Util {
 public:
  // "LevelStatus" followed by the decimal index: 1 unlocked, anything else locked.
  static int GetLevelStatus(int index);
  static void SetLevelStatus(int index, int val);
  // "LevelDone" followed by the decimal index: 1 once the level's activity was completed.
  static bool IsLevelDone(int index);
  static void SetLevelDone(int index);
  static void SetCurrentlyActiveLevelIndex(int index);
  static int GetCurrentlyActiveLevelIndex();

 private:
  static engine::PreferenceStore* Store();
};

}  // namespace game
