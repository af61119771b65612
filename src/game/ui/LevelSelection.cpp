/*
 * Drives the level buttons from stored progress and starts scene loads. Start makes level 0
 * available, sets every button from its stored status and turns to the page of the stored
 * activity. Choosing a level stores it first and then loads the gameplay scene, while going back
 * loads the menu; both share one routine that keeps the loading panel up to date. Button lookups
 * by level number go through Level, which checks the range, except in ShowPageOf, which relies on
 * its caller for that.
 */
#include "game/ui/LevelSelection.h"

#include <set>

#include "game/ads/AddsCalling.h"
#include "game/audio/AudioController.h"
#include "game/core/PrefKeys.h"
#include "game/core/Util.h"
#include "game/ui/LoadingBar.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace game {

namespace {
constexpr const char* kGameplayScene = "GamePlay";
constexpr const char* kMenuScene = "MainMenu";
// The child indices are a contract with the scene content: reordering a button's first two
// children would switch the wrong objects.
constexpr std::size_t kUnlockedBadge = 0;  // children of a level button
constexpr std::size_t kLockIcon = 1;
constexpr const char* kDoneMark = "Done";
constexpr int kClickSound = 0;  // the audio controller's effect 0

void SetInteractable(engine::SceneObject& level, bool interactable) {
  if (auto* button = level.GetComponent<engine::ui::Button>()) button->SetInteractable(interactable);
}

void SetChildActive(engine::SceneObject& level, std::size_t child, bool active) {
  if (engine::SceneObject* c = level.child(child)) c->SetActive(active);
}

// A completed level's button shows its "Done" child, wherever it stands among the children.
void ShowDone(engine::SceneObject& level, bool done) {
  for (const auto& child : level.children())
    if (child->name() == kDoneMark) child->SetActive(done);
}

void ShowImage(engine::SceneObject& level) {
  if (auto* image = level.GetComponent<engine::ui::Image>()) image->SetEnabled(true);
}
}  // namespace

void LevelSelection::Start() {
  // Stored before the loop below reads the statuses, so that level 0 comes out unlocked even on a
  // first run.
  Util::SetLevelStatus(0, 1);
  unlockLevelNum = engine().prefs().GetInt(keys::kUnlockedLevels);
  engine::Log::Info("Unlocked Level : " + std::to_string(unlockLevelNum));
  for (int k = 0; k < static_cast<int>(levels.size()); ++k) LockUnlockLevel(k);
  engine::SceneObject* panel = LevelPanel.Get();
  // Level 0's button is also reached through the panel, so it ends up shown, clickable and without
  // its lock icon whatever the loop did with the levels list.
  if (engine::SceneObject* first = panel ? panel->child(0) : nullptr) {
    first->SetActive(true);
    SetInteractable(*first, true);
    SetChildActive(*first, kLockIcon, false);
  }
  // The next level to play is the stored activity: where moving on and the last choice left off.
  const int next = engine().prefs().GetInt(keys::kActivity);
  // The range check protects ShowPageOf, which indexes levels directly. An activity of 0 leaves
  // the pages as the scene has them.
  if (next > 0 && next < static_cast<int>(levels.size())) ShowPageOf(next);
}

void LevelSelection::ShowPageOf(int index) {
  engine::SceneObject* button = levels[static_cast<std::size_t>(index)].Get();
  engine::SceneObject* page = button ? button->parent() : nullptr;
  if (!page || page->activeSelf()) return;  // already in view, or no pages
  // Several buttons share a page, so a set keeps each page once.
  std::set<engine::SceneObject*> pages;
  // Only pages under the same container as the target count; a button placed elsewhere does not
  // get its parent hidden.
  for (const auto& level : levels)
    if (engine::SceneObject* b = level.Get(); b && b->parent() && b->parent()->parent() == page->parent())
      pages.insert(b->parent());
  // Exactly one page stays active: with pages A, B and C and the button on B, A and C are switched
  // off and B on.
  for (engine::SceneObject* other : pages) other->SetActive(other == page);
}

engine::SceneObject* LevelSelection::Level(int index) const {
  engine::SceneObject* level =
      index >= 0 && index < static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(index)].Get() : nullptr;
  if (!level)
    engine::Log::Warning("LevelSelection on '" + sceneObject().Path() + "' has no level button " +
                         std::to_string(index));
  return level;
}

// Sets the image, the click state, the lock icon and the "Done" mark from storage, so it can be
// repeated at any time. The badge child is not touched here; UnlockSpecificLevel is what shows it.
void LevelSelection::LockUnlockLevel(int index) {
  engine::SceneObject* level = Level(index);
  if (!level) return;
  ShowImage(*level);
  // Only a status of exactly 1 unlocks; the button's click state and the lock icon are opposites
  // of each other.
  bool unlocked = Util::GetLevelStatus(index) == 1;
  SetInteractable(*level, unlocked);
  SetChildActive(*level, kLockIcon, !unlocked);
  ShowDone(*level, Util::IsLevelDone(index));
}

void LevelSelection::UnlockSpecificLevel(int index) {
  // The button is changed directly because the new status is stored only further down; reading it
  // back at this point would still give the old one.
  if (engine::SceneObject* level = Level(index)) {
    ShowImage(*level);
    SetInteractable(*level, true);
    SetChildActive(*level, kUnlockedBadge, true);
    SetChildActive(*level, kLockIcon, false);
  }
  PressButton();
  Util::SetLevelStatus(index, 1);
  AddsCalling::Show_Rewarded_Ads();
}

void LevelSelection::PlayLevel(int lvl) {
  PressButton();
  engine().prefs().SetInt(keys::kActivity, lvl);
  // On storage before the gameplay scene loads, whatever happens to the process meanwhile.
  engine().prefs().Save();
  // Set before the load begins, so the index is already in place when the gameplay scene starts.
  SetCurrentActiveLevel(lvl);
  // The panel goes up before the routine starts, so it already covers the buttons when the load is
  // requested.
  if (engine::SceneObject* panel = loading.Get()) panel->SetActive(true);
  StartRoutine(LoadBehindPanel(kGameplayScene));
}

void LevelSelection::BackButton() {
  PressButton();
  if (engine::SceneObject* panel = loading.Get()) panel->SetActive(true);
  StartRoutine(LoadBehindPanel(kMenuScene));
}

void LevelSelection::SetCurrentActiveLevel(int index) { Util::SetCurrentlyActiveLevelIndex(index); }

void LevelSelection::PressButton() {
  if (AudioController* audio = AudioController::Live()) audio->PlaySFX(kClickSound);
}

// No pause before the load and no change of the time scale: the load starts at once, also in a
// paused game.
engine::Routine LevelSelection::LoadBehindPanel(std::string scene) {
  std::shared_ptr<engine::AsyncLoad> load = engine().scenes().LoadSceneAsync(scene);
  if (!load) co_return;  // logged by the scene manager; the loading panel stays up
  // Waits here until the load reports that it is done; the local shared pointer keeps the load
  // alive meanwhile.
  co_await LoadingBar::Follow(load, loadingSlider, LoadingText);
  co_await engine::NextFrame();
}

void LevelSelection::Register(engine::ComponentRegistry& registry) {
  registry.Add<LevelSelection>("LevelSelection")
      .Field("loading", &LevelSelection::loading)
      .Field("LoadingText", &LevelSelection::LoadingText)
      .Field("loadingSlider", &LevelSelection::loadingSlider)
      .Field("levels", &LevelSelection::levels)
      .Field("unlockLevelNum", &LevelSelection::unlockLevelNum)
      .Field("LevelPanel", &LevelSelection::LevelPanel)
      .Operation("PlayLevel", &LevelSelection::PlayLevel)
      .Operation("BackButton", &LevelSelection::BackButton)
      .Operation("UnlockSpecificLevel", &LevelSelection::UnlockSpecificLevel)
      .Operation("LockUnlockLevel", &LevelSelection::LockUnlockLevel)
      .Operation("SetCurrentActiveLevel", &LevelSelection::SetCurrentActiveLevel)
      .Operation("PressButton", &LevelSelection::PressButton);
}

}  // namespace game
