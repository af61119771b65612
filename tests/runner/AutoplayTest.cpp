/*
 * Lets the autoplayer play the shipped levels in-process and checks how each run ends: completed,
 * stuck or failed. Start() loads one level and Play() then runs an Autoplayer over that session's
 * engine and input, so a test can alter the scene between the two. The level list is read from the
 * scene file, so a level added there gets its own test and joins the campaign check. Fixed seeds
 * are passed in where a single level is played.
 */
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/runner/GameSession.h"
#include "app/runner/ScenePathResolver.h"
#include "app/runner/autoplay/Autoplayer.h"
#include "game/screening/WaypointsManager.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace runnertest {
namespace {

using ::testing::HasSubstr;

// The levels the gameplay scene ships: its activity container's children, in order.
std::vector<std::string> ShippedLevels() {
  std::ifstream file(CHECKPOINT_SOURCE_DIR "/content/scenes/GamePlay.json");
  // With exceptions turned off, a missing or malformed file gives a discarded value and so an
  // empty list. The list is also needed while the tests are being registered, where a throw would
  // not belong to any test.
  nlohmann::json scene = nlohmann::json::parse(file, nullptr, false);
  std::vector<std::string> names;
  if (scene.is_discarded()) return names;
  for (const auto& object : scene["objects"])
    if (object.value("name", "") == "Activities")
      for (const auto& child : object["children"]) names.push_back(child.value("name", "?"));
  return names;
}

// One autoplayed level of the real content, in-process.
class Autoplay : public ::testing::Test {
 public:
  void Start(int level, std::uint64_t seed = 1) {
    runner::SessionOptions options;
    options.contentFolder = CHECKPOINT_SOURCE_DIR "/content";
    options.scene = "GamePlay";
    options.seed = seed;
    options.autoplay = true;
    options.play.level = level;
    options.play.seed = seed;
    game = std::make_unique<runner::GameSession>(options, out, err);
    ASSERT_EQ(game->Start(), 0) << err.str();
    game->StepFrames(1);
  }
  runner::LevelOutcome Play(runner::AutoplayOptions play) {
    runner::Autoplayer player(*game->engine(), *game->input(), play, 1.0f / 60.0f);
    return player.PlayLevel();
  }
  // Returns a reference, so an unknown path has to throw; the test then fails with the resolver's
  // own message. It is public because the `spoil` functions call it through an Autoplay&, which a
  // derived test may not do with a protected member.
  engine::SceneObject& Object(const std::string& path) {
    std::string error;
    engine::SceneObject* object = runner::ScenePathResolver(*game->engine()).Find(path, error);
    if (!object) throw std::runtime_error(error);
    return *object;
  }
  std::vector<std::string> Errors() const {
    std::vector<std::string> errors;
    for (const std::string& line : game->runLog().Lines())
      if (line.starts_with("error:") || line.starts_with("warning:")) errors.push_back(line);
    return errors;
  }

  std::ostringstream out, err;
  std::unique_ptr<runner::GameSession> game;
};

class EveryShippedLevel : public Autoplay, public ::testing::WithParamInterface<int> {};

TEST_P(EveryShippedLevel, IsCompletedByTheAutoplayerPlayingRight) {
  const int level = GetParam();
  // Each level gets its own seed but the same one on every run: level 3 uses 14, both for the
  // session and for the player.
  Start(level, 11 + level);
  runner::AutoplayOptions play;
  play.level = level;
  play.reaction = 0.3;
  play.seed = 11 + level;
  play.stuckAfter = 240;
  runner::LevelOutcome outcome = Play(play);
  EXPECT_EQ(outcome.outcome, runner::Outcome::Completed) << runner::Autoplayer::Describe(outcome);
  EXPECT_EQ(outcome.level, level);
  EXPECT_EQ(outcome.name, ShippedLevels().at(level));
  EXPECT_THAT(Errors(), ::testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(GamePlay, EveryShippedLevel, ::testing::Range(0, static_cast<int>(ShippedLevels().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // Test names may hold only letters, digits and underscores, so level
                           // names must keep to these. The index in front keeps names unique:
                           // Screening0 at index 2 becomes 2_Screening0.
                           return std::to_string(info.param) + "_" + ShippedLevels().at(info.param);
                         });

// An unreadable scene would make the range above Range(0, 0), with no level to play; this test
// points straight at that cause.
TEST(ShippedLevels, AreFoundInTheGameplayScene) { EXPECT_FALSE(ShippedLevels().empty()); }

// Levels made impossible after they load: the autoplayer must give up after its time and say why.
TEST_F(Autoplay, AnImpossibleLevelIsReportedStuckWithWhatItWaitedFor) {
  struct Case {
    const char* what;
    int level;
    std::function<void(Autoplay&)> spoil;
    const char* waitedFor;
  } cases[] = {
      {"a marker up in the air, out of reach", 7,
       [](Autoplay& t) {
         // The marker still exists but hangs 40 units up, so the player keeps trying until time
         // runs out. The expected text shows the position with one decimal.
         t.Object("Activities/OnFoot/Destination").transform().SetPosition({19, 40, 41});
       },
       "on foot: the player on foot to reach the marker Activities/OnFoot/Destination at (19.0, 40.0, 41.0)"},
      {"a queue that never creates a passenger", 2,
       [](Autoplay& t) { t.Object("Activities/Screening0").GetComponent<game::WaypointsManager>()->count = 0; },
       "screening: a passenger at the front of the line (0 created, 0 still to come)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Builds a new session for each case, so the damage done by one does not reach the next.
    Start(c.level);
    c.spoil(*this);
    runner::AutoplayOptions play;
    play.level = c.level;
    play.stuckAfter = 30;
    runner::LevelOutcome outcome = Play(play);
    EXPECT_EQ(outcome.outcome, runner::Outcome::Stuck);
    // Play time, not wall time; 0.1 seconds allows for about six frames of 1/60.
    EXPECT_NEAR(outcome.seconds, 30, 0.1);
    EXPECT_THAT(outcome.detail, HasSubstr(c.waitedFor));
  }
}

TEST_F(Autoplay, WrongVerdictsFailAScreeningAndTheFailureIsReported) {
  Start(2);
  runner::AutoplayOptions play;
  play.level = 2;
  // The one setting that differs from ordinary play, so the failure comes from the verdicts.
  play.accuracy = 0;
  runner::LevelOutcome outcome = Play(play);
  EXPECT_EQ(outcome.outcome, runner::Outcome::Failed);
  EXPECT_EQ(outcome.detail, "Too many wrong verdicts");
}

TEST_F(Autoplay, ACampaignFromAFreshStorePlaysEveryLevelInOrderAndMovesOnAsThePlayerDoes) {
  // Sets up its own session instead of calling Start(), which would pin the run to one level.
  runner::SessionOptions options;
  options.contentFolder = CHECKPOINT_SOURCE_DIR "/content";
  options.scene = "GamePlay";
  options.autoplay = true;
  options.play.campaign = true;
  options.play.reaction = 0.2;
  options.frameSeconds = 1.0f / 30.0f;  // the whole game: kept cheap under the sanitizers
  game = std::make_unique<runner::GameSession>(options, out, err);
  ASSERT_EQ(game->Start(), 0) << err.str();
  EXPECT_EQ(game->RunAutoplay(), 0) << out.str();
  const std::vector<std::string> levels = ShippedLevels();
  std::vector<std::string> order;
  std::istringstream lines(out.str());
  // Keeps each level's result line up to " after ", dropping the rest, so the comparison below
  // needs only index, name and outcome.
  for (std::string line; std::getline(lines, line);)
    if (line.starts_with("autoplay: level ")) order.push_back(line.substr(0, line.find(" after ")));
  // Has to stop the test on a mismatch, because the loop below indexes `order` by level. It also
  // catches a level reported twice.
  ASSERT_EQ(order.size(), levels.size()) << out.str();
  for (std::size_t i = 0; i < levels.size(); ++i)
    EXPECT_EQ(order[i], "autoplay: level " + std::to_string(i) + " " + levels[i] + " completed");
  // Progress must reach the preference store too: with 10 levels the key would be LevelStatus9.
  EXPECT_EQ(game->engine()->prefs().GetInt("LevelStatus" + std::to_string(levels.size() - 1)), 1);
}

}  // namespace
}  // namespace runnertest
