#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/autoplay/AutoplayOptions.h"
#include "app/runner/autoplay/LevelOutcome.h"
#include "app/runner/autoplay/PlayContext.h"
#include "app/runner/autoplay/SituationPlayer.h"

namespace engine {
class Engine;
namespace input {
class Input;
}
}  // namespace engine

namespace runner {

// Plays the gameplay scene as a player would. Every frame it reads what the scene shows (the
// live activity, the HUD's panels, the queue and the verdict buttons, the action button, the
// markers, a dialogue box, a cutscene), hands the frame to the first situation player that sees
// its situation, and steps the engine one frame of `frameSeconds`. It knows no level by number:
// any level made of these situations is played the same way.
//
// A level ends completed (the mission-complete panel opens), failed (the mission-failed panel
// opens) or stuck (neither within `stuckAfter` game seconds; the outcome says what it waited for).
class Autoplayer {
 public:
  // The engine and input must outlive the autoplayer; the gameplay scene is loaded already.
  Autoplayer(engine::Engine& engine, engine::input::Input& input, AutoplayOptions options, float frameSeconds);
  ~Autoplayer();

  // Plays the level that is showing (or loading) to its end.
  LevelOutcome PlayLevel();
  // Plays every level from the one showing to the last, moving on with the mission-complete
  // panel's Next and restarting a failed level up to `retries` times; one outcome per attempt.
  // `report`, when given, receives one line per attempt as it ends.
  std::vector<LevelOutcome> PlayCampaign(std::ostream* report = nullptr);

  // Where each change of situation is written as it happens ("autoplay: 12.3 s: screening"), or
  // nowhere (nullptr, the default). The stream must outlive the autoplayer.
  void SetTrace(std::ostream* trace) { context_.trace = trace; }

  // "level 3 Screening3 completed in 52.4 s" (and, when stuck, what it waited for).
  static std::string Describe(const LevelOutcome& outcome);

 private:
  // Refreshes the context's activity and HUD; false while no gameplay scene is up.
  bool ReadScene();
  // The scene as the stuck report shows it when no player sees anything it knows.
  std::string WhatItSees() const;
  // Presses a button of an end panel (Next, Restart) and steps until the reloaded scene shows a level.
  bool MoveOn(const char* panelButton, bool fromComplete);
  void StepFrame();

  engine::Engine& engine_;
  engine::input::Input& input_;
  AutoplayOptions options_;
  float frameSeconds_;
  PlayContext context_;
  std::vector<std::unique_ptr<SituationPlayer>> players_;
};

}  // namespace runner
