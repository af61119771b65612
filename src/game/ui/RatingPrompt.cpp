/*
 * Decides from two stored preferences, the level statuses and a static flag whether to show the
 * rating panel. Start goes to Consider, which shows the panel if TimeToAsk agrees; Rate, MoreGames
 * and Later each close it first, and the first two then try their store link.
 */
#include "game/ui/RatingPrompt.h"

#include <string>

#include "game/ads/AddsCalling.h"
#include "game/core/PrefKeys.h"
#include "game/core/Util.h"
#include "game/ui/LinkNotice.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"

namespace game {

// Static, so a new component made when the menu scene loads again still knows that this run has
// asked.
bool RatingPrompt::askedThisRun_ = false;

void RatingPrompt::ResetRun() { askedThisRun_ = false; }

void RatingPrompt::Start() { Consider(); }

bool RatingPrompt::TimeToAsk() const {
  engine::PreferenceStore& prefs = engine().prefs();
  if (askedThisRun_ || prefs.GetInt(keys::kPOP) != 1 || prefs.GetInt(keys::kRateUs) == 1) return false;
  // With levelsBeforeAsking at 2, levels 1 and 2 must both have status 1. The loop makes exactly
  // as many checks as it needs hits, so one miss means no prompt.
  int unlocked = 0;
  for (int level = 1; level <= levelsBeforeAsking; ++level)
    if (Util::GetLevelStatus(level) == 1) ++unlocked;
  return unlocked >= levelsBeforeAsking;
}

void RatingPrompt::Consider() {
  if (!TimeToAsk()) return;
  askedThisRun_ = true;
  if (engine::SceneObject* shown = panel.Get()) shown->SetActive(true);
}

void RatingPrompt::Close() {
  if (engine::SceneObject* shown = panel.Get()) shown->SetActive(false);
}

void RatingPrompt::Rate() {
  Close();
  if (AddsCalling::Show_Rating()) {
    // Stored only after the page has opened; a failed attempt leaves the player eligible on a
    // later run.
    engine().prefs().SetInt(keys::kRateUs, 1);
    return;
  }
  if (LinkNotice* n = notice.Get()) n->Show("The store could not be opened. Please try again later.");
}

void RatingPrompt::MoreGames() {
  Close();
  if (!AddsCalling::More_Games())
    if (LinkNotice* n = notice.Get()) n->Show("The store could not be opened. Please try again later.");
}

void RatingPrompt::Later() { Close(); }

void RatingPrompt::Register(engine::ComponentRegistry& registry) {
  registry.Add<RatingPrompt>("RatingPrompt")
      .Field("panel", &RatingPrompt::panel)
      .Field("notice", &RatingPrompt::notice)
      .Field("levelsBeforeAsking", &RatingPrompt::levelsBeforeAsking)
      .Operation("Consider", &RatingPrompt::Consider)
      .Operation("Rate", &RatingPrompt::Rate)
      .Operation("MoreGames", &RatingPrompt::MoreGames)
      .Operation("Later", &RatingPrompt::Later);
}

}  // namespace game
