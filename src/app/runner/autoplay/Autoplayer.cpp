/*
 * Plays levels by setting input and stepping the engine, one pass of PlayLevel's loop per frame.
 * The situation players share context_, which carries the HUD, the live activity and the level
 * clock, so ReadScene has to refresh it before they look. PlayCampaign alternates PlayLevel with
 * MoveOn, which clicks a button on the end panel and steps until the reloaded scene shows a level.
 * Scene loads and levels are also limited in unscaled time, so a stopped game clock does not keep
 * the loops running.
 */
#include "app/runner/autoplay/Autoplayer.h"

#include <algorithm>
#include <ostream>

#include <fmt/format.h>

#include "app/runner/autoplay/MovePlayers.h"
#include "app/runner/autoplay/SceneReading.h"
#include "app/runner/autoplay/ScreeningPlayer.h"
#include "app/runner/autoplay/StoryPlayers.h"
#include "game/core/Activity.h"
#include "game/core/ActivityManager.h"
#include "game/ui/UIManager.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Text.h"

namespace runner {

namespace {

// Unscaled seconds a scene reload after Next or Restart may take.
constexpr double kReloadSeconds = 30;

bool Shown(const engine::Handle<engine::SceneObject>& object) {
  const engine::SceneObject* shown = object.Get();
  return shown && shown->activeInHierarchy();
}

// The manager lists scene objects, not activities, so the comparison goes through the activity's
// own object. A null or unlisted activity gives -1.
int IndexOf(const game::ActivityManager& manager, const game::Activity* activity) {
  for (std::size_t i = 0; i < manager.Activity.size(); ++i)
    if (activity && manager.Activity[i].Get() == &activity->sceneObject()) return static_cast<int>(i);
  return -1;
}

}  // namespace

// context_ is built from the member options_, not from the parameter, so options_ must stay
// declared before context_.
Autoplayer::Autoplayer(engine::Engine& engine, engine::input::Input& input, AutoplayOptions options, float frameSeconds)
    : engine_(engine),
      input_(input),
      options_(options),
      frameSeconds_(frameSeconds),
      context_(engine, input, options_) {
  // In order of precedence: what takes the controls away first, moving last.
  players_.push_back(std::make_unique<DialoguePlayer>());
  players_.push_back(std::make_unique<WatchPlayer>());
  players_.push_back(std::make_unique<TakeoverPlayer>());
  players_.push_back(std::make_unique<ActionButtonPlayer>());
  players_.push_back(std::make_unique<RunButtonPlayer>());
  players_.push_back(std::make_unique<ScreeningPlayer>());
  // Both moving players read the same marker. They differ in what its player object must carry: a
  // driven WheeledVehicle here, GroundMechanics for the one on foot.
  players_.push_back(std::make_unique<VehiclePlayer>());
  players_.push_back(std::make_unique<OnFootPlayer>());
}

Autoplayer::~Autoplayer() = default;

// Input set by a player is there for Step to read; EndFrame closes the input frame only
// afterwards.
void Autoplayer::StepFrame() {
  engine_.Step(frameSeconds_);
  input_.EndFrame();
}

bool Autoplayer::ReadScene() {
  context_.ui = game::UIManager::Instance();
  // Cleared first, so that an early return cannot leave a pointer to an activity of the previous
  // scene.
  context_.activity = nullptr;
  game::ActivityManager* manager = game::ActivityManager::Instance();
  if (!manager || !context_.ui) return false;
  game::Activity* activity = manager->CurrentACtivity.Get();
  if (activity && activity->sceneObject().activeInHierarchy()) context_.activity = activity;
  return context_.activity != nullptr;
}

std::string Autoplayer::WhatItSees() const {
  std::string seen =
      context_.activity ? "activity " + context_.activity->sceneObject().name() + " is live" : "no live activity";
  if (context_.ui) {
    if (engine::ui::Text* hint = context_.ui->HintText.Get(); hint && !hint->text.empty())
      seen += ", the hint reads \"" + hint->text + "\"";
    seen += context_.ui->isFocus ? ", the controls are locked" : ", the controls are free";
  }
  MarkerView marker = ShownMarker(engine_);
  seen += marker.target ? ", a marker points at " + marker.target->Path() : ", no marker";
  return "nothing it knows how to play (" + seen + ")";
}

LevelOutcome Autoplayer::PlayLevel() {
  LevelOutcome outcome;
  // Taken before the wait for the scene, so loading time also counts towards the unscaled limit in
  // the main loop.
  const double unscaledStart = engine_.time().unscaledTime;
  // Until the level shows, its clock waits too.
  while (!ReadScene()) {
    if (engine_.time().unscaledTime - unscaledStart > kReloadSeconds) {
      // The outcome still has its defaults, Stuck and level -1. The detail is worded to follow
      // "waiting for" in Describe.
      outcome.detail = "a gameplay scene with a live activity";
      return outcome;
    }
    StepFrame();
  }
  context_.StartLevelClock();
  game::ActivityManager* manager = game::ActivityManager::Instance();
  outcome.level = IndexOf(*manager, context_.activity);
  outcome.name = context_.activity->sceneObject().name();
  // A handle rather than a raw pointer, so the loop can notice that the activity has gone.
  engine::Handle<game::Activity> level(context_.activity);

  SituationPlayer* current = nullptr;
  // Players live across levels; this drops what they kept from the last one, such as a walking
  // path.
  for (auto& player : players_) player->Leave(context_);
  std::string waiting;
  for (;;) {
    ReadScene();
    outcome.seconds = context_.now();
    // The end panels are tested before the limits, so a level that ends on its last allowed frame
    // is not reported as stuck.
    if (context_.ui && Shown(context_.ui->MissionCompletePanel)) {
      outcome.outcome = Outcome::Completed;
      break;
    }
    if (context_.ui && Shown(context_.ui->MissionFailedPanel)) {
      outcome.outcome = Outcome::Failed;
      if (engine::ui::Text* hint = context_.ui->HintText.Get()) outcome.detail = hint->text;
      break;
    }
    // Game seconds, and unscaled ones as well: a level that stops game time without ending
    // would otherwise never time out.
    const double unscaled = engine_.time().unscaledTime - unscaledStart;
    // With the default stuckAfter of 300, the limits are 300 game seconds or 2 * 300 + 10 = 610
    // unscaled seconds.
    if (!level.Get() || context_.now() >= options_.stuckAfter || unscaled >= 2 * options_.stuckAfter + 10) {
      outcome.outcome = Outcome::Stuck;
      outcome.detail = level.Get() ? waiting : "its level, which went away without an end";
      break;
    }
    SituationPlayer* seeing = nullptr;
    // The first match wins and later players are not asked. Sees may store pointers for Play, so
    // the two belong to the same frame.
    for (auto& player : players_)
      if (player->Sees(context_)) {
        seeing = player.get();
        break;
      }
    if (seeing != current) {
      if (current) current->Leave(context_);
      // Controls held for the old situation, such as the stick or Run, must not carry over into
      // the new one.
      context_.ReleaseControls();
      current = seeing;
      context_.Note(current ? current->name() : "nothing it knows");
    }
    if (current) {
      current->Play(context_);
      // Read after Play, which updates the text. A stuck outcome then reports the last frame
      // played.
      waiting = std::string(current->name()) + ": " + current->WaitingFor();
    } else {
      waiting = WhatItSees();
    }
    StepFrame();
  }
  if (current) current->Leave(context_);
  context_.ReleaseControls();
  return outcome;
}

bool Autoplayer::MoveOn(const char* panelButton, bool fromComplete) {
  game::UIManager* ui = game::UIManager::Instance();
  if (!ui) return false;
  engine::SceneObject* panel = (fromComplete ? ui->MissionCompletePanel : ui->MissionFailedPanel).Get();
  engine::SceneObject* button = panel ? FindChildNamed(*panel, panelButton) : nullptr;
  // Taken before the click, so the wait below can tell the old scene's HUD from the new one.
  engine::Handle<game::UIManager> old(ui);
  if (!context_.Click(button)) return false;
  const double start = engine_.time().unscaledTime;
  // Both conditions are needed: while the old HUD still exists, ReadScene could succeed on the
  // scene that is about to go.
  while (old.Get() || !ReadScene()) {
    if (engine_.time().unscaledTime - start > kReloadSeconds) return false;
    StepFrame();
  }
  return true;
}

std::vector<LevelOutcome> Autoplayer::PlayCampaign(std::ostream* report) {
  std::vector<LevelOutcome> outcomes;
  int failures = 0;
  for (;;) {
    LevelOutcome outcome = PlayLevel();
    outcomes.push_back(outcome);
    if (report) *report << "autoplay: " << Describe(outcome) << std::endl;
    if (outcome.outcome == Outcome::Stuck) break;
    const game::ActivityManager* manager = game::ActivityManager::Instance();
    // Without a manager this is -1, which any level index reaches, so a completed level then ends
    // the campaign.
    const int last = manager ? static_cast<int>(manager->Activity.size()) - 1 : -1;
    if (outcome.outcome == Outcome::Completed) {
      // Only failures in a row count, so each level gets its own retries.
      failures = 0;
      if (outcome.level >= last) break;  // moving on from the last draws an earlier one: the campaign is over
      if (!MoveOn("Next", true)) {
        outcomes.push_back({Outcome::Stuck, outcome.level, outcome.name, 0,
                            "the mission-complete panel's Next to load the next level"});
        break;
      }
      continue;
    }
    // With retries at 2, the first and second failures restart the level and the third stops the
    // campaign: three attempts in all.
    if (++failures > options_.retries) break;
    if (!MoveOn("Restart", false)) {
      outcomes.push_back({Outcome::Stuck, outcome.level, outcome.name, 0,
                          "the mission-failed panel's Restart to load the level again"});
      break;
    }
  }
  return outcomes;
}

std::string Autoplayer::Describe(const LevelOutcome& outcome) {
  std::string line =
      fmt::format("level {} {} {} after {:.1f} s", outcome.level, outcome.name.empty() ? "?" : outcome.name,
                  OutcomeName(outcome.outcome), outcome.seconds);
  if (outcome.outcome == Outcome::Stuck) line += "; waiting for " + outcome.detail;
  if (outcome.outcome == Outcome::Failed && !outcome.detail.empty()) line += " (\"" + outcome.detail + "\")";
  return line;
}

}  // namespace runner
