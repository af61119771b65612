/*
 * Runs campaigns one after another, each in its own GameSession, and adds their outcomes into
 * shared totals. Settings are drawn from one generator across the loop, so a session's accuracy,
 * reaction and frame rate depend on the draws before it as well as on the base seed. The exit code
 * is settled from the totals, except that a failed start returns at once.
 */
#include "app/runner/autoplay/Soak.h"

#include <chrono>
#include <ostream>
#include <string>

#include <fmt/format.h>

#include "app/runner/ExitCode.h"
#include "app/runner/GameSession.h"
#include "app/runner/autoplay/Autoplayer.h"
#include "platform/core/Random.h"

namespace runner {

int RunSoak(const SessionOptions& base, int sessions, std::ostream& out, std::ostream& err) {
  constexpr float kFrameRates[] = {30.0f, 60.0f, 144.0f};
  engine::Random draw(base.seed ^ 0x50A4u);
  int stuck = 0, withErrors = 0, campaignsCompleted = 0, levelsCompleted = 0, levelsFailed = 0;
  double gameSeconds = 0;
  const auto wallStart = std::chrono::steady_clock::now();
  for (int session = 0; session < sessions; ++session) {
    SessionOptions options = base;
    options.autoplay = true;
    options.play.campaign = true;
    options.play.level = -1;
    options.prefsPath.clear();  // a fresh store in memory
    // Base seed 100 gives sessions 100, 101, 102; game and autoplayer share it.
    options.seed = base.seed + static_cast<std::uint64_t>(session);
    options.play.seed = options.seed;
    options.play.accuracy = draw.Range(0.5f, 1.0f);
    options.play.reaction = draw.Range(0.0f, 1.2f);
    // The draw is an index into the three rates, so 3 must stay outside its range.
    options.frameSeconds = 1.0f / kFrameRates[draw.Range(0, 3)];
    options.programName = base.programName;

    std::ostream quiet(nullptr);  // the game's own log lines stay out of the soak's report
    GameSession game(options, quiet, err);
    // A failed start ends the whole soak, without the totals line.
    if (int code = game.Start(); code != kExitOk) return code;
    game.StepFrames(1);
    Autoplayer player(*game.engine(), *game.input(), options.play, options.frameSeconds);
    std::vector<LevelOutcome> outcomes = player.PlayCampaign();

    int errors = 0;
    std::string firstError;
    // The count rises only on error lines, and its old value of 0 marks the first.
    for (const std::string& line : game.runLog().Lines())
      if (line.starts_with("error:") && errors++ == 0) firstError = line;
    int completed = 0, failed = 0;
    for (const LevelOutcome& outcome : outcomes) {
      completed += outcome.outcome == Outcome::Completed;
      failed += outcome.outcome == Outcome::Failed;
      gameSeconds += outcome.seconds;
    }
    levelsCompleted += completed;
    levelsFailed += failed;
    // The last outcome decides how the campaign ended; back() needs a non-empty list.
    const LevelOutcome& last = outcomes.back();
    const bool wasStuck = last.outcome == Outcome::Stuck;
    stuck += wasStuck;
    withErrors += errors > 0;
    campaignsCompleted += last.outcome == Outcome::Completed;
    out << fmt::format(
        "soak: session {} seed {} accuracy {:.2f} reaction {:.2f} s at {:.0f} fps: {} levels completed, "
        "{} failed; ended {}",
        session + 1, options.seed, options.play.accuracy, options.play.reaction, 1.0f / options.frameSeconds, completed,
        failed, Autoplayer::Describe(last));
    if (errors > 0) out << fmt::format("; {} error lines, the first: {}", errors, firstError);
    out << std::endl;
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  // The sessions ended on a failed level are what remains: 10 sessions, 6 completed and 1 stuck
  // leave 3.
  out << fmt::format(
             "soak: {} sessions, {} campaigns completed, {} ended on a failed level, {} stuck, {} with errors; "
             "{} levels completed, {} failed; {:.0f} game seconds in {:.1f} s",
             sessions, campaignsCompleted, sessions - campaignsCompleted - stuck, stuck, withErrors, levelsCompleted,
             levelsFailed, gameSeconds, wall)
      << std::endl;
  // Stuck outranks logged errors when a soak has both.
  if (stuck > 0) return kExitStuck;
  return withErrors > 0 ? kExitFailed : kExitOk;
}

}  // namespace runner
