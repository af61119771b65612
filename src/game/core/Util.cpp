/*
 * Stores level progress as separate integers, one key per level and flag, plus one key for the
 * chosen level. Every call asks Store() for the current engine's preferences afresh, so nothing is
 * cached here.
 */
#include "game/core/Util.h"

#include <string>

#include "game/core/PrefKeys.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"

namespace game {

namespace {
// Index 3 gives the prefix followed by "3"; the index is not range-checked, so -1 simply forms
// another key.
std::string LevelStatusKey(int index) { return keys::kLevelStatus + std::to_string(index); }
std::string LevelDoneKey(int index) { return keys::kLevelDone + std::to_string(index); }
}  // namespace

engine::PreferenceStore* Util::Store() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? &engine->prefs() : nullptr;
}

int Util::GetLevelStatus(int index) {
  auto* store = Store();
  return store ? store->GetInt(LevelStatusKey(index)) : 0;
}

void Util::SetLevelStatus(int index, int val) {
  if (auto* store = Store()) store->SetInt(LevelStatusKey(index), val);
}

bool Util::IsLevelDone(int index) {
  auto* store = Store();
  // Only an exact 1 counts as done; a stored 2 reads as not done.
  return store && store->GetInt(LevelDoneKey(index)) == 1;
}

void Util::SetLevelDone(int index) {
  if (auto* store = Store()) store->SetInt(LevelDoneKey(index), 1);
}

void Util::SetCurrentlyActiveLevelIndex(int index) {
  if (auto* store = Store()) store->SetInt(keys::kCurrentActiveLevel, index);
}

int Util::GetCurrentlyActiveLevelIndex() {
  auto* store = Store();
  return store ? store->GetInt(keys::kCurrentActiveLevel) : 0;
}

}  // namespace game
