#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/runner/GameSession.h"
#include "app/runner/ScenePathResolver.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"

namespace runnertest {
namespace {

// Runs one of the content scripts on the real content folder, in-process.
class GameplayScript : public ::testing::Test {
 protected:
  int Run(const std::string& script, const std::string& scene, std::uint64_t seed = 1,
          float frameSeconds = 1.0f / 60.0f, glm::vec2 screen = {1920, 1080}) {
    runner::SessionOptions options;
    options.frameSeconds = frameSeconds;
    options.screenSize = screen;
    options.contentFolder = CHECKPOINT_SOURCE_DIR "/content";
    options.scene = scene;
    options.seed = seed;
    options.frameSeconds = frameSeconds;
    out.str("");
    err.str("");
    game = std::make_unique<runner::GameSession>(options, out, err);
    if (int code = game->Start(); code != 0) return code;
    return game->RunScriptFile(CHECKPOINT_SOURCE_DIR "/content/scripts/" + script);
  }

  // Warnings and errors point at broken content wiring.
  std::vector<std::string> UnexpectedProblems() const {
    std::vector<std::string> problems;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("warning:") || line.starts_with("error:")) problems.push_back(line);
    return problems;
  }

  bool ActiveInHierarchy(const std::string& path) const {
    std::string error;
    engine::SceneObject* object = runner::ScenePathResolver(*game->engine()).Find(path, error);
    // An unknown path fails the test without ending it, since a fatal check cannot be used in a
    // function that returns a value; the caller then gets false.
    EXPECT_NE(object, nullptr) << error;
    return object && object->activeInHierarchy();
  }

  std::ostringstream out;
  std::ostringstream err;
  std::unique_ptr<runner::GameSession> game;
};

TEST_F(GameplayScript, EachScriptPlaysToItsEndWithoutContentWarnings) {
  struct Case {
    const char* script;
    const char* scene;                 // "": the build's first scene, as ./dev run starts
    std::vector<std::string> printed;  // lines the script prints, in this order
    glm::vec2 screen = {1920, 1080};
  } cases[] = {
      {"play-activity0.txt", "GamePlay", {"timescale = 0", "timescale = 1"}},
      {"fail-activity0.txt", "GamePlay", {"timescale = 0", "timescale = 1"}},
      {"last-activity.txt", "GamePlay", {}},
      {"story-activity2.txt", "GamePlay", {}},
      {"menu.txt", "MainMenu", {"timescale = 1"}},
      {"demo.txt", "", {"== Demo finished."}},
      {"splash-to-next-level.txt", "", {}},
      {"audio.txt", "GamePlay", {}},
      {"walk-activity5.txt", "GamePlay", {}},
      {"chase-fast.txt", "GamePlay", {}},
      {"chase-slow.txt", "GamePlay", {}},
      {"cutscene-landing.txt", "GamePlay", {"log: Opening Activity Completed"}},
      {"cutscene-skip.txt", "GamePlay", {"== Skip.", "log: Opening Activity Completed"}},
      {"cutscene-dive-catch.txt", "GamePlay", {}},
      {"cutscene-caught.txt", "GamePlay", {}},
      {"pause.txt", "GamePlay", {"timescale = 0", "timescale = 1", "timescale = 1"}},
      {"walk-activity5-detours.txt", "GamePlay", {}},
      {"briefing.txt", "GamePlay", {}},
      {"drive-ride.txt", "GamePlay", {}},
      // Frames stepped in the background do nothing: the clock stands still over the wait.
      {"phone-background.txt", "GamePlay", {"== The call comes in."}},
      {"phone-on-foot.txt",
       "GamePlay",
       {"log: OnFoot Activity Completed", "log: LostBags Activity Completed", "log: Driving Activity Completed",
        "log: Riding Activity Completed", "log: Chase Activity Completed"},
       {720, 1280}},
      {"slow-lines.txt", "GamePlay", {"log: RushHour Activity Completed"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(c.script, c.scene, 1, 1.0f / 60.0f, c.screen), 0) << err.str();
    EXPECT_EQ(err.str(), "");
    EXPECT_THAT(UnexpectedProblems(), ::testing::IsEmpty());
    std::size_t from = 0;
    for (const std::string& line : c.printed) {
      std::size_t at = out.str().find("\n" + line + "\n", from);
      EXPECT_NE(at, std::string::npos) << "no line '" << line << "' after offset " << from << " in:\n" << out.str();
      if (at != std::string::npos) from = at + line.size();
    }
  }
}

// Every level of the campaign has a script that plays it to mission complete and, where it can be
// lost, one that loses it: each plays to its end with no content warning, and the two are told apart
// by the panel they end on (the scripts check the panel and the stored done mark themselves).
TEST_F(GameplayScript, EveryLevelHasAScriptThatCompletesItAndOneThatLosesItWhereItCan) {
  std::map<int, std::vector<std::string>> scripts;
  for (const auto& entry : std::filesystem::directory_iterator(CHECKPOINT_SOURCE_DIR "/content/scripts")) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("level-") && name.size() > 9) scripts[std::stoi(name.substr(6, 2))].push_back(name);
  }
  std::string error;
  ASSERT_EQ(Run("play-activity0.txt", "GamePlay"), 0) << err.str();
  engine::SceneObject* activities = runner::ScenePathResolver(*game->engine()).Find("Activities", error);
  ASSERT_NE(activities, nullptr) << error;
  // The names are copied: each Run below starts a new game, and the scene goes with the old one.
  std::vector<std::string> names;
  for (const auto& child : activities->children()) names.push_back(child->name());
  const int levels = static_cast<int>(names.size());
  EXPECT_GE(levels, 15);
  for (int level = 0; level < levels; ++level) {
    SCOPED_TRACE("level " + std::to_string(level) + " (" + names[level] + ")");
    const std::vector<std::string>& mine = scripts[level];
    EXPECT_EQ(
        std::count_if(mine.begin(), mine.end(), [](const std::string& n) { return n.ends_with("-complete.txt"); }), 1);
    for (const std::string& script : mine) {
      SCOPED_TRACE(script);
      EXPECT_EQ(Run(script, "GamePlay"), 0) << err.str();
      EXPECT_EQ(err.str(), "");
      EXPECT_THAT(UnexpectedProblems(), ::testing::IsEmpty());
    }
  }
  EXPECT_EQ(scripts.size(), static_cast<std::size_t>(levels)) << "a script for a level that is not there";
}

// From a fresh store through every level in order: each ends in mission complete, Next moves on,
// and at the end every level is stored done and unlocked and the level selection shows it.
TEST_F(GameplayScript, TheWholeCampaignFromAFreshStore) {
  ASSERT_EQ(Run("campaign.txt", "GamePlay"), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_THAT(UnexpectedProblems(), ::testing::IsEmpty());
  auto& prefs = game->engine()->prefs();
  EXPECT_EQ(prefs.GetInt("Cash"), 50 + 75 + 100 + 150 + 150 + 200 + 250 + 150 + 175 + 400 + 200 + 450 + 250 + 500 + 300)
      << "every reward paid once, in time";
}

// The chase ends in the catch and mission complete at 30 and 144 frames a second too, for runners
// of either gender (the seed draws the passenger's template).
TEST_F(GameplayScript, TheChaseEndsInTheCatchAtEveryFrameRateAndForEitherRunner) {
  for (float fps : {30.0f, 144.0f})
    for (const char* script : {"chase-fast.txt", "chase-slow.txt"}) {
      SCOPED_TRACE(std::string(script) + " at " + std::to_string(fps) + " fps");
      EXPECT_EQ(Run(script, "GamePlay", 1, 1.0f / fps), 0) << err.str();
      EXPECT_THAT(UnexpectedProblems(), ::testing::IsEmpty());
    }
  std::set<bool> genders;
  for (std::uint64_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_EQ(Run("chase-fast.txt", "GamePlay", seed), 0) << err.str();
    const bool female = ActiveInHierarchy("Activities/Chase/Runner/Female");
    EXPECT_NE(female, ActiveInHierarchy("Activities/Chase/Runner/Male"));
    genders.insert(female);
  }
  EXPECT_EQ(genders.size(), 2u) << "six seeds all drew passengers of one gender";
}

// The screening plays that once locked a player in, at the frame rates phones run at and on phone
// screens: every passenger reaches its gate, the story level's steps run once, the clock's end
// counts. Each ends with the mission-complete (or failed) panel its script expects.
TEST_F(GameplayScript, ScreeningsEndAtAnyPaceFrameRateAndScreen) {
  struct Rate {
    float seconds;
    glm::vec2 screen;
  } rates[] = {{1.0f / 30.0f, {720, 1280}}, {1.0f / 60.0f, {1920, 1080}}, {1.0f / 144.0f, {2400, 1080}}};
  for (const char* script : {"fast-verdicts.txt", "careful-activity4.txt", "story-activity2.txt", "time-up.txt"})
    for (const Rate& rate : rates) {
      SCOPED_TRACE(std::string(script) + " at " + std::to_string(1.0f / rate.seconds) + " fps");
      EXPECT_EQ(Run(script, "GamePlay", 1, rate.seconds, rate.screen), 0) << err.str();
      EXPECT_THAT(UnexpectedProblems(), ::testing::IsEmpty());
    }
}

// The walk to the terrace and back ends where it should at the frame rates phones run at, on a
// landscape screen with the reference HUD's touches and on an upright phone with its own touches
// (the script table plays both at 60).
TEST_F(GameplayScript, OnFootLevelsEndAtEveryFrameRateOnBothScreens) {
  struct Play {
    const char* script;
    float fps;
    glm::vec2 screen;
  } plays[] = {{"walk-activity5.txt", 30, {1280, 720}},
               {"walk-activity5.txt", 144, {1280, 720}},
               {"phone-on-foot.txt", 30, {720, 1280}}};
  for (const Play& play : plays) {
    SCOPED_TRACE(std::string(play.script) + " at " + std::to_string(play.fps) + " fps");
    EXPECT_EQ(Run(play.script, "GamePlay", 1, 1.0f / play.fps, play.screen), 0) << err.str();
    EXPECT_THAT(UnexpectedProblems(), ::testing::IsEmpty());
  }
}

// Whatever the random draw, moving on from the last activity lands on one of the others.
TEST_F(GameplayScript, MovingOnFromTheLastActivityStartsADrawnEarlierOneForEverySeed) {
  const std::string drawn = "pref Activity = int ";
  std::set<int> seen;
  for (std::uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    ASSERT_EQ(Run("last-activity.txt", "GamePlay", seed), 0) << err.str();
    const std::string text = out.str();
    const std::size_t at = text.find(drawn);
    ASSERT_NE(at, std::string::npos) << text;
    int index = std::stoi(text.substr(at + drawn.size()));
    std::string error;
    engine::SceneObject* activities = runner::ScenePathResolver(*game->engine()).Find("Activities", error);
    ASSERT_NE(activities, nullptr) << error;
    const int count = static_cast<int>(activities->children().size());
    EXPECT_GE(index, 0);
    EXPECT_LE(index, count - 2) << "never the last activity again";
    EXPECT_EQ(game->engine()->prefs().GetInt("Activity"), index);
    for (int i = 0; i < count; ++i)
      EXPECT_EQ(activities->children()[i]->activeInHierarchy(), i == index) << activities->children()[i]->name();
    seen.insert(index);
  }
  EXPECT_GT(seen.size(), 1u) << "eight seeds all drew the same activity";
}

}  // namespace
}  // namespace runnertest
