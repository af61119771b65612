/*
 * Passes the current activity and the cash straight through to the engine's preference store and
 * mirrors the cash into the scene's labels. A cash change goes through Cash(int), which reads the
 * stored amount, adds to it, stores the sum and only then rewrites the labels from the store. A
 * write to the cash key made elsewhere therefore shows up at the next UpdateCashText.
 */
#include "game/core/SaveManager.h"

#include "game/core/GameManager.h"
#include "game/core/ManagerStartup.h"
#include "game/core/PrefKeys.h"
#include "game/core/SingletonLookup.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"

namespace game {

engine::Handle<SaveManager> SaveManager::_Instance;

SaveManager* SaveManager::Instance() { return LookUpInstance(_Instance); }

void SaveManager::Awake() { ClaimAndQueueInit<&SaveManager::Init>(_Instance, this); }

int SaveManager::Activity() const { return engine().prefs().GetInt(keys::kActivity); }

void SaveManager::Activity(int value) { engine().prefs().SetInt(keys::kActivity, value); }

int SaveManager::Cash() const { return engine().prefs().GetInt(keys::kCash); }

// The argument is a difference, not a new balance: with 250 stored, Cash(-40) leaves 210. Nothing
// stops at zero, so 30 stored and Cash(-70) leaves -40; HaveCash is the separate test for that.
void SaveManager::Cash(int value) {
  // 32-bit wrap-around like the stored type itself, without signed overflow.
  auto sum = static_cast<unsigned>(Cash()) + static_cast<unsigned>(value);
  engine().prefs().SetInt(keys::kCash, static_cast<int>(sum));
  UpdateCashText();
}

void SaveManager::AddCash(int cash) { Cash(cash); }

bool SaveManager::HaveCash(int cost) const { return Cash() >= cost; }

void SaveManager::UpdateCashText() {
  if (Cashtxt.empty()) return;
  std::string text = "$" + std::to_string(Cash());
  // A handle whose label no longer exists yields null and is skipped.
  for (auto& label : Cashtxt)
    if (engine::ui::Text* t = label.Get()) t->text = text;
}

void SaveManager::Init() { UpdateCashText(); }

void SaveManager::Register(engine::ComponentRegistry& registry) {
  // The casts pick the int overloads, since Activity and Cash also name getters.
  registry.Add<SaveManager>("SaveManager")
      .Field("InitFromGameManager", &SaveManager::InitFromGameManager)
      .Field("Cashtxt", &SaveManager::Cashtxt)
      .Operation("Activity", static_cast<void (SaveManager::*)(int)>(&SaveManager::Activity))
      .Operation("Cash", static_cast<void (SaveManager::*)(int)>(&SaveManager::Cash))
      .Operation("AddCash", &SaveManager::AddCash)
      // From an event list the answer has nowhere to go; code and the runner's `call` use it.
      .Call<int>("HaveCash", [](SaveManager& save, int cost) { save.HaveCash(cost); })
      .Operation("UpdateCashText", &SaveManager::UpdateCashText)
      .Operation("Init", &SaveManager::Init);
}

}  // namespace game
