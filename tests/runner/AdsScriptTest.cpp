/*
 * Runs ad scripts on an in-process game session and compares return codes and printed text
 * exactly. Start() has to come first, since it creates the session that Run() uses. The session
 * writes into the fixture's two streams, and Run() empties them beforehand, so each comparison
 * sees the output of one script only. The results seen here are 0 for success, 1 for a failed
 * script and 2 for a start refused over a bad setting.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/runner/GameSession.h"

namespace runnertest {
namespace {

namespace fs = std::filesystem;

// The headless game on the real content, started at the ad test scene.
class AdsScript : public ::testing::Test {
 protected:
  int Start(const std::string& folder = CHECKPOINT_SOURCE_DIR "/content") {
    runner::SessionOptions options;
    options.contentFolder = folder;
    options.scene = "AdsTest";
    game = std::make_unique<runner::GameSession>(options, out, err);
    return game->Start();
  }
  int Run(const std::string& script) {
    out.str("");
    err.str("");
    return game->RunScript("ads.txt", script);
  }

  std::ostringstream out;
  std::ostringstream err;
  // Declared after the streams so that it is destroyed before them: the session keeps writing to
  // both after Start() returns.
  std::unique_ptr<runner::GameSession> game;
};

TEST_F(AdsScript, ContentScriptSetsFillsAndFollowsEachChainToTheOwnPromotion) {
  ASSERT_EQ(Start(), 0) << err.str();
  EXPECT_EQ(game->RunScriptFile(CHECKPOINT_SOURCE_DIR "/content/scripts/ads-chain.txt"), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  // Warnings go to `out` and do not fail a script, so a result of 0 and an empty `err` are not
  // enough.
  std::istringstream lines(out.str());
  for (std::string line; std::getline(lines, line);)
    EXPECT_FALSE(line.starts_with("warning:") || line.starts_with("error:")) << line;
}

TEST_F(AdsScript, CallRecordPrintsAndFailedChecksNameWhatWasCalled) {
  ASSERT_EQ(Start(), 0) << err.str();
  // The clear drops whatever the scene's own start recorded, so the printed list holds only the
  // calls made by this load.
  ASSERT_EQ(Run("step 2\nads clear\ncall AdHosts InterstitialAdTest.LoadInterstitial\nads calls\n"), 0) << err.str();
  EXPECT_EQ(out.str(),
            "log: Interstitial ad loaded.\n"
            "ads call social.CreateInterstitial(100000000000000_200000000000002)\n"
            "ads call social.RegisterInterstitial\n"
            "ads call social.LoadInterstitial\n");

  struct Case {
    const char* script;
    const char* error;
  };
  // All cases share one session, so those that look at calls clear the record first. The number
  // after "ads.txt:" is the script line that failed. In the third case both calls were made, but
  // the creation came before the load, so none is found after it.
  const std::vector<Case> cases = {
      {"ads clear\nexpect ads call main.ShowInterstitial\n",
       "ads.txt:2: expect failed: no ad call main.ShowInterstitial (calls: none)\n"},
      {"ads clear\ncall AdBootstrap MainAdHost.RequestInterstitial\nexpect ads nocall main.CreateInterstitial\n",
       "ads.txt:3: expect failed: ad call main.CreateInterstitial was made\n"},
      {"ads clear\ncall AdBootstrap MainAdHost.RequestInterstitial\n"
       "expect ads calls main.LoadInterstitial main.CreateInterstitial\n",
       "ads.txt:3: expect failed: no ad call main.CreateInterstitial in that order (calls: "
       "main.CreateInterstitial(0000000000000000/0000000000), main.LoadInterstitial)\n"},
      {"gui press Show Ads\n",
       "ads.txt:1: gui press: no debug panel has a button 'Show Ads' (buttons: Show_Ads, Show_Rewarded_Ads, "
       "Show_Amazon_Ads, NativeAdScene, Main Interstitial, Video, Social Interstitial, Social Rewarded, "
       "Interstitial Network, Mediation Rewarded, Mediation Interstitial, Banners, Extra Banner)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    EXPECT_EQ(Run(c.script), 1);
    EXPECT_EQ(err.str(), c.error);
  }
}

TEST_F(AdsScript, AWrongAdSettingStopsTheStart) {
  std::string pattern = (fs::temp_directory_path() / "checkpoint-ads-XXXXXX").string();
  // mkdtemp replaces the X's in place, so `pattern` holds the real folder name only after this
  // call.
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path folder = pattern;
  fs::create_directories(folder / "scenes");
  fs::create_directories(folder / "settings");
  // A minimal valid content folder with one empty scene, which leaves the number given for Appkey
  // as the thing to complain about.
  std::ofstream(folder / "build.json") << R"({"scenes": ["AdsTest"]})";
  std::ofstream(folder / "scenes/AdsTest.json") << R"({"scene": "AdsTest", "objects": []})";
  std::ofstream(folder / "settings/ads.json") << R"({"Appkey": 1234})";
  EXPECT_EQ(Start(folder.string()), 2);
  EXPECT_THAT(err.str(), ::testing::HasSubstr("has a wrong setting: settings/ads.json:/Appkey: expected a string"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace runnertest
