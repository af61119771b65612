#include <cstdint>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/runner/HeadlessGame.h"
#include "app/runner/ScenePathResolver.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"

namespace runnertest {
namespace {

// Runs one of the content scripts on the real content folder, in-process.
class GameplayScript : public ::testing::Test {
 protected:
  int Run(const std::string& script, const std::string& scene, std::uint64_t seed = 1) {
    runner::HeadlessOptions options;
    options.contentFolder = CHECKPOINT_SOURCE_DIR "/content";
    options.scene = scene;
    options.seed = seed;
    out.str("");
    err.str("");
    game = std::make_unique<runner::HeadlessGame>(options, out, err);
    if (int code = game->Start(); code != 0) return code;
    return game->RunScriptFile(CHECKPOINT_SOURCE_DIR "/content/scripts/" + script);
  }

  // Warnings and errors point at broken content wiring.
  std::vector<std::string> UnexpectedProblems() const {
    std::vector<std::string> problems;
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with("warning:") || line.starts_with("error:"))
        problems.push_back(line);
    return problems;
  }

  bool ActiveInHierarchy(const std::string& path) const {
    std::string error;
    engine::SceneObject* object = runner::ScenePathResolver(*game->engine()).Find(path, error);
    EXPECT_NE(object, nullptr) << error;
    return object && object->activeInHierarchy();
  }

  std::ostringstream out;
  std::ostringstream err;
  std::unique_ptr<runner::HeadlessGame> game;
};

TEST_F(GameplayScript, EachScriptPlaysToItsEndWithoutContentWarnings) {
  struct Case {
    const char* script;
    const char* scene;  // "": the build's first scene, as ./dev run starts
    std::vector<std::string> printed;  // lines the script prints, in this order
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
      {"drive-ride.txt", "GamePlay", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(c.script, c.scene), 0) << err.str();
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
    EXPECT_GE(index, 0);
    EXPECT_LE(index, 6);
    EXPECT_EQ(game->engine()->prefs().GetInt("Activity"), index);
    const char* names[] = {"Screening0", "Screening1", "Screening2", "Screening3", "Screening4", "OnFoot", "Driving"};
    for (int i = 0; i <= 6; ++i)
      EXPECT_EQ(ActiveInHierarchy(std::string("Activities/") + names[i]), i == index) << names[i];
    EXPECT_FALSE(ActiveInHierarchy("Activities/Riding"));
    seen.insert(index);
  }
  EXPECT_GT(seen.size(), 1u) << "eight seeds all drew the same activity";
}

}  // namespace
}  // namespace runnertest
