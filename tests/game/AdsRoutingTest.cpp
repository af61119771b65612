/*
 * Checks which ad network answers a request for an interstitial or a rewarded video, and what is
 * tried when one network has nothing to show. Tables of cases give the ad fill, the stored
 * selection keys, the exact network calls and the log lines; two parameterised tests run each row
 * through the static entry points of AddsCalling. The fill has to be set before start-up, since
 * start-up already loads ads, and the keys after it, since the bootstrap writes them. Network
 * calls are recorded at once, while the networks' answers reach the log a frame later. Single
 * tests then cover the social host, the central manager and a game with no networks.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "AdsFixture.h"
#include "game/ads/AddsCalling.h"
#include "game/core/GameManager.h"

namespace gametest {
namespace {

using engine::ads::AdFill;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Takes every ad away from the networks named, before start-up loads.
std::function<void(AdFill&)> Empty(std::vector<engine::ads::AdUnitFill AdFill::*> units) {
  // The returned function owns the list, so a table row can keep it for as long as the table
  // lives. It clears only the ready flag and leaves the rest of each unit as it was.
  return [units = std::move(units)](AdFill& fill) {
    for (auto unit : units) (fill.*unit).ready = false;
  };
}

// The fallbacks below the main network that the interstitial cases empty one by one.
void EmptyAllButVideo(AdFill& fill) {
  // Builds the emptying function and calls it at once, which makes this a plain function that can
  // stand in a row by itself or be called from a row's lambda. The video zones, the mediation
  // rewarded video and the interstitial network keep their ads, so the chain goes on to them.
  Empty({&AdFill::mainInterstitial, &AdFill::socialInterstitial, &AdFill::mediationInterstitial})(fill);
}

// One row for Show_Ads. The calls are compared in full and in order, so a repeated or missing
// request fails the row.
struct InterstitialCase {
  // Becomes part of the test's name, so it must be unique in the table and made of letters and
  // digits.
  const char* name;
  // Null leaves the default fill, in which the networks have ads; the test checks for it before
  // calling.
  std::function<void(AdFill&)> fill;  // before start-up loads
  // Handed to SetKeys in this same order.
  int amazonAds, showAds, pop;
  // Leave the refresh out of the row: the test appends kBannerRefresh itself.
  Calls calls;                     // before the banner refresh
  // Each line only has to occur somewhere in the log. An empty list asks for no interstitial
  // message rather than for an empty log.
  std::vector<const char*> lines;  // log lines by the next frame
  // Whether the game's own promotion is showing straight after the request.
  bool promotion = false;
};

// The first rows walk one chain, each taking away the ad that answered the row before: main,
// social, mediation interstitial, video, mediation rewarded video, incentivised interstitial, own
// promotion. The social step makes no readiness call, because its host keeps its own loaded flag.
// With pop 0 the chain ends after the main network has been asked. showAds 0 starts at the video,
// and 5 shows nothing. amazonAds 1 or 2 asks the interstitial network alone, whatever showAds
// holds.
const std::vector<InterstitialCase> kInterstitialCases = {
    {"MainNetworkHasAnAd",
     nullptr,
     0,
     1,
     1,
     Join({{"main.IsInterstitialLoaded", "main.ShowInterstitial"}, kRequestMain, kReloadSocial}),
     {"log: ad shown: interstitial from the main network (main-unit)"}},
    {"ThenTheSocialInterstitial",
     Empty({&AdFill::mainInterstitial}),
     0,
     1,
     1,
     Join({{"main.IsInterstitialLoaded", "social.ShowInterstitial"},
           kReloadSocial,
           {"mediation.LoadInterstitial"},
           kReloadSocial}),
     {"log: ad shown: interstitial from the social network (interstitial-id)",
      "log: Interstitial ad logged impression."}},
    {"ThenTheMediationInterstitial",
     Empty({&AdFill::mainInterstitial, &AdFill::socialInterstitial}),
     0,
     1,
     1,
     Join({{"main.IsInterstitialLoaded", "mediation.IsInterstitialReady", "mediation.ShowInterstitial",
            "mediation.LoadInterstitial", "mediation.LoadInterstitial"},
           kReloadSocial}),
     {"log: ad shown: interstitial from the mediation network"}},
    {"ThenTheVideoChain",
     EmptyAllButVideo,
     0,
     1,
     1,
     Join({{"main.IsInterstitialLoaded", "mediation.IsInterstitialReady", "video.IsReady(video)", "video.Show(video)"},
           kReloadSocial,
           {"mediation.LoadInterstitial"},
           kReloadSocial}),
     {"log: Showing ad now...", "log: ad shown: video from the video network (zone video)",
      "log: The ad was successfully shown."}},
    {"VideoEmptyThenTheMediationRewardedVideo",
     [](AdFill& f) {
       // Without this the main network would answer and the video step would never be reached.
       EmptyAllButVideo(f);
       // The zone is still asked, which logs the warning expected below, and the chain moves on to
       // the mediation rewarded video.
       f.videoZones.ready = false;
     },
     0,
     1,
     1,
     Join({{"main.IsInterstitialLoaded", "mediation.IsInterstitialReady", "video.IsReady(video)",
            "mediation.IsRewardedVideoAvailable", "mediation.ShowRewardedVideo"},
           kReloadSocial,
           {"mediation.LoadInterstitial"},
           kReloadSocial}),
     {"warning: Unable to show ad. The ad placement zone video is not ready.",
      "log: ad shown: rewarded video from the mediation network"}},
    {"ThenTheIncentivisedInterstitial",
     [](AdFill& f) {
       // Each row repeats the emptying of the earlier steps, because every test starts from a
       // fresh fixture.
       EmptyAllButVideo(f);
       Empty({&AdFill::videoZones, &AdFill::mediationRewarded})(f);
     },
     0,
     1,
     1,
     Join({{"main.IsInterstitialLoaded", "mediation.IsInterstitialReady", "video.IsReady(video)",
            "mediation.IsRewardedVideoAvailable", "interstitial.IsIncentivisedInterstitialReady",
            "interstitial.ShowIncentivisedInterstitial", "interstitial.LoadIncentivisedInterstitial"},
           kReloadSocial,
           {"mediation.LoadInterstitial"},
           kReloadSocial}),
     {"log: ad shown: incentivised interstitial from the interstitial network"}},
    {"NothingAnywhereShowsTheOwnPromotion",
     [](AdFill& f) {
       EmptyAllButVideo(f);
       // With the preloaded interstitial gone too, no step of the chain can answer, and only the
       // promotion is left.
       Empty({&AdFill::videoZones, &AdFill::mediationRewarded, &AdFill::interstitialIncentivised,
              &AdFill::interstitialPreloaded})(f);
     },
     0,
     1,
     1,
     Join({{"main.IsInterstitialLoaded", "mediation.IsInterstitialReady", "video.IsReady(video)",
            "mediation.IsRewardedVideoAvailable", "interstitial.IsIncentivisedInterstitialReady",
            "interstitial.HasPreloadedInterstitial"},
           kReloadSocial,
           {"mediation.LoadInterstitial"},
           kReloadSocial}),
     {},
     true},
    {"PopZeroAllowsNoFallback", Empty({&AdFill::mainInterstitial}), 0, 1, 0, {"main.IsInterstitialLoaded"}, {}},
    {"ShowAdsZeroTakesTheVideoChain",
     nullptr,
     0,
     0,
     1,
     Join({{"video.IsReady(video)", "video.Show(video)"}, kReloadSocial}),
     {"log: Showing ad now...", "log: The ad was successfully shown."}},
    {"ShowAdsFiveShowsNoInterstitialButRefreshesTheBanner", nullptr, 0, 5, 1, {}, {}},
    {"AmazonAdsOneUsesOnlyTheInterstitialNetwork",
     nullptr,
     1,
     1,
     1,
     {"interstitial.IsIncentivisedInterstitialReady", "interstitial.ShowIncentivisedInterstitial",
      "interstitial.LoadIncentivisedInterstitial"},
     {"log: ad shown: incentivised interstitial from the interstitial network"}},
    {"AmazonAdsTwoTakesThePreloadedInterstitial",
     Empty({&AdFill::interstitialIncentivised}),
     2,
     0,
     1,
     {"interstitial.IsIncentivisedInterstitialReady", "interstitial.HasPreloadedInterstitial",
      "interstitial.ShowInterstitial"},
     {"log: ad shown: interstitial from the interstitial network"}},
    {"AmazonAdsWithNothingShowsTheOwnPromotion",
     Empty({&AdFill::interstitialIncentivised, &AdFill::interstitialPreloaded}),
     1,
     1,
     1,
     {"interstitial.IsIncentivisedInterstitialReady", "interstitial.HasPreloadedInterstitial"},
     {},
     true},
};

// Joins the ad fixture to the table, so each row gets its own engine, networks and log.
class InterstitialRouting : public AdsTest, public ::testing::WithParamInterface<InterstitialCase> {};

// Runs one row from fill to log. The exact comparison of calls relies on StartAds leaving the call
// record empty, so that only the request itself is seen.
TEST_P(InterstitialRouting, WalksItsChainThenRefreshesTheBanner) {
  const InterstitialCase& c = GetParam();
  // Must come before StartAds: the start-up loads decide which ads are there when the request is
  // made.
  if (c.fill) c.fill(ads.fill());
  StartAds();
  // Must come after StartAds: the bootstrap stores its own selection keys on creation and would
  // overwrite the row's.
  SetKeys(c.amazonAds, c.showAds, c.pop);

  game::AddsCalling::Show_Ads();
  // Compared before a frame runs, so the calls are those made inside Show_Ads. The refresh follows
  // in every row, even the showAds 5 row, whose own list is empty.
  EXPECT_THAT(ads.calls(), ElementsAreArray(Join({c.calls, kBannerRefresh})));
  EXPECT_EQ(OwnPromotionShows(), c.promotion);
  // Lets the social network report impressions and answer reloads, which it does on a later frame
  // and not inside the call.
  Frames(1);
  for (const char* line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
  if (c.lines.empty()) {
    // An empty log cannot be asked for here: in the promotion row the social reload still answers
    // and logs its failure.
    EXPECT_FALSE(log.Contains("ad shown: interstitial")) << "no interstitial";
  }
}

// The row's name replaces the default index in the test name, so a failure tells which step of the
// chain broke.
INSTANTIATE_TEST_SUITE_P(Ads, InterstitialRouting, ::testing::ValuesIn(kInterstitialCases),
                         [](const auto& info) { return std::string(info.param.name); });

// One row for Show_Rewarded_Ads. There is no showAds column, since the test uses 1 throughout, and
// no banner refresh is added to the calls.
struct RewardedCase {
  const char* name;
  std::function<void(AdFill&)> fill;
  int amazonAds, pop;
  bool rewardedLoaded;  // a social rewarded video was loaded before the request
  Calls calls;
  std::vector<const char*> lines;  // by the next frame; none: the log stays empty
};

// With amazonAds 1 only the interstitial network is asked. Otherwise a loaded social rewarded
// video comes first, even with pop 0. If none is loaded, pop 0 ends the request without a single
// call, while pop 1 tries the mediation rewarded video and then the video chain. The rows that get
// past that point finish with kLoadRewarded, so a social video can be ready for the next request.
const std::vector<RewardedCase> kRewardedCases = {
    {"AmazonAdsUsesTheInterstitialNetwork",
     nullptr,
     1,
     1,
     false,
     {"interstitial.IsIncentivisedInterstitialReady", "interstitial.ShowIncentivisedInterstitial",
      "interstitial.LoadIncentivisedInterstitial"},
     {"log: ad shown: incentivised interstitial from the interstitial network"}},
    {"ALoadedSocialRewardedVideoShowsThenReloads",
     nullptr,
     0,
     0,
     true,
     Join({{"social.ShowRewardedVideo"}, kLoadRewarded}),
     {"log: ad shown: rewarded video from the social network (rewarded-id)", "log: Rewarded ad logged impression.",
      "log: Rewarded Ad loaded."}},
    {"PopZeroWithNothingLoadedDoesNothingNotEvenALoad", nullptr, 0, 0, false, {}, {}},
    {"PopOneTakesTheMediationRewardedVideo",
     nullptr,
     0,
     1,
     false,
     Join({{"mediation.IsRewardedVideoAvailable", "mediation.ShowRewardedVideo"}, kLoadRewarded}),
     {"log: ad shown: rewarded video from the mediation network", "log: Rewarded Ad loaded."}},
    {"PopOneWithoutItTakesTheVideoChain",
     Empty({&AdFill::mediationRewarded}),
     0,
     1,
     false,
     Join({{"mediation.IsRewardedVideoAvailable", "video.IsReady(video)", "video.Show(video)"},
           kReloadSocial,
           kLoadRewarded}),
     {"log: Showing ad now...", "log: The ad was successfully shown."}},
};

class RewardedRouting : public AdsTest, public ::testing::WithParamInterface<RewardedCase> {};

// Runs one row of the rewarded table, with an extra step for the row that needs a social video
// already loaded.
TEST_P(RewardedRouting, WalksItsChainAndLoadsOnlyWhereItGets) {
  const RewardedCase& c = GetParam();
  if (c.fill) c.fill(ads.fill());
  StartAds();
  // Start-up does not load a rewarded video, so the row has to ask for one itself.
  if (c.rewardedLoaded) {
    game::InterstitialAdTest::Instance()->LoadRewarded();
    // The answer that sets isRewardLoaded comes with the next frame.
    Frames(1);
    // An assertion, because the rest of the row would test a different branch if the video had not
    // loaded.
    ASSERT_TRUE(game::InterstitialAdTest::Instance()->isRewardLoaded);
    // Drops the calls and lines of this preparation, so the comparisons below see the request
    // alone.
    ads.ClearCalls();
    log.Clear();
  }
  SetKeys(c.amazonAds, 1, c.pop);

  game::AddsCalling::Show_Rewarded_Ads();
  EXPECT_THAT(ads.calls(), ElementsAreArray(c.calls));
  Frames(1);
  for (const char* line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
  if (c.lines.empty()) {
    // Stricter than the interstitial test: where nothing is requested, no late answer can reach
    // the log either.
    EXPECT_THAT(log.Lines(), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Ads, RewardedRouting, ::testing::ValuesIn(kRewardedCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Calls the social host directly, past the main network. With no ad and pop 0 it tries no other
// network but still reloads its own. In the table's pop 0 row this reload is missing, because
// there the chain stops before it reaches this host.
TEST_F(AdsTest, SocialInterstitialChainWithoutFallbacksOnlyReloads) {
  ads.fill().socialInterstitial.ready = false;
  StartAds();
  SetKeys(0, 1, 0);
  game::InterstitialAdTest::Instance()->ShowInterstitial();
  EXPECT_THAT(ads.calls(), ElementsAreArray(kReloadSocial));
}

// Takes both social ad kinds through a failed load, a good load, a show, a click and the reload,
// then destroys their host. The two kinds differ only in the members used, so the table holds
// member pointers and one loop serves both.
TEST_F(AdsTest, SocialAdsLogWhatTheyHearAndTheHostSaysGoodbye) {
  struct Case {
    const char* label;
    engine::ads::AdUnitFill AdFill::*fill;
    void (game::InterstitialAdTest::*load)();
    void (game::InterstitialAdTest::*show)();
    bool game::InterstitialAdTest::*flag;
    // Entry 1 must be the loaded message: the check below expects it a second time, for the
    // reload.
    Calls heard;  // after a failed load, then after a loaded one is shown and clicked
  };
  const std::vector<Case> cases = {
      {"interstitial",
       &AdFill::socialInterstitial,
       &game::InterstitialAdTest::LoadInterstitial,
       &game::InterstitialAdTest::ShowInterstitial,
       &game::InterstitialAdTest::isLoaded,
       {"log: Interstitial ad failed to load with error: no fill here", "log: Interstitial ad loaded.",
        "log: Interstitial ad logged impression.", "log: Interstitial ad clicked."}},
      {"rewarded video",
       &AdFill::socialRewarded,
       &game::InterstitialAdTest::LoadRewarded,
       &game::InterstitialAdTest::ShowRewarded,
       &game::InterstitialAdTest::isRewardLoaded,
       {"log: Rewarded ad failed to load with error: no fill here", "log: Rewarded Ad loaded.",
        "log: Rewarded ad logged impression.", "log: Rewarded ad clicked."}},
  };
  StartAds();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Start-up and the previous case have logged lines that the filter below would also pick up.
    log.Clear();
    game::InterstitialAdTest& host = *game::InterstitialAdTest::Instance();
    (ads.fill().*c.fill) = {false, "no fill here"};
    (host.*c.load)();
    // For the interstitial this matters most: start-up may have left the flag set, and a new
    // request has to clear it.
    EXPECT_FALSE(host.*c.flag) << "a new ad is not loaded until it says so";
    Frames(1);
    EXPECT_FALSE(host.*c.flag);
    (ads.fill().*c.fill).ready = true;
    (host.*c.load)();
    Frames(1);
    EXPECT_TRUE(host.*c.flag);
    // Makes the ad report a click as well as an impression once it is shown.
    ads.fill().socialClick = true;
    SetKeys(0, 1, 1);
    (host.*c.show)();
    // Showing uses the ad up, so the flag drops at once and stays down until the reload answers.
    EXPECT_FALSE(host.*c.flag);
    Frames(1);
    ads.fill().socialClick = false;
    // Five lines are expected in order: failed, loaded, impression, clicked, loaded. The filter
    // carries both spellings of "loaded" because the two kinds log it with different capitals.
    EXPECT_THAT(LinesWith({"ad failed", "Ad loaded", "ad loaded", "impression", "ad clicked."}),
                ElementsAreArray(Join({c.heard, {std::string(c.heard[1])}})))
        << "the reload after the show answers too";
  }

  // Leaves only the calls that the host's destruction makes.
  ads.ClearCalls();
  engine.Destroy(engine.Find("Hosts"));
  Frames(1);
  EXPECT_TRUE(log.Contains("log: InterstitialAdTest was destroyed!"));
  EXPECT_THAT(ads.calls(), ElementsAre("social.DisposeInterstitial"));
}

// Each request logs a line before it starts. If showing the ad fails, the method's own name is
// logged and the caller sees no exception.
TEST_F(AdsTest, CentralManagerRequestsLogFirstAndSwallowFailures) {
  Make("GameManager").AddComponent<game::GameManager>();
  StartAds();
  game::GameManager& gm = *game::GameManager::Instance();

  gm.ShowAdds();
  gm.RewardedAds();
  // The filter also lets "ShowAdds" and "RewardedAds" through, the lines of a failed request, so
  // their absence here shows that both requests succeeded.
  EXPECT_THAT(LinesWith({"Showing", "ad shown", "ShowAdds", "RewardedAds"}),
              ElementsAre("log: ShowingAdd", "log: ad shown: interstitial from the main network (main-unit)",
                          "log: ShowingRewardedVideo", "log: ad shown: rewarded video from the mediation network"));

  // Makes both requests fail at the moment the ad would be shown.
  BrokenPresenter broken;
  ads.SetPresenter(&broken);
  log.Clear();
  gm.ShowAdds();
  gm.RewardedAds();
  // The presenter is a local object, so it is detached before it goes out of scope; the ads object
  // lives longer than the test body.
  ads.SetPresenter(nullptr);
  EXPECT_THAT(log.Lines(),
              ElementsAre("log: ShowingAdd", "log: ShowAdds", "log: ShowingRewardedVideo", "log: RewardedAds"));
}

// Built on the plain game fixture, with no bootstrap, hosts or networks, so each entry point has
// to cope with finding nothing.
TEST_F(GameTest, WithoutAdNetworksOrHostsEveryAdStepDoesNothing) {
  // Starts capturing before the scene loads, so the exact check at the end covers start-up too.
  engine::LogCapture log;
  Make("GameManager").AddComponent<game::GameManager>();
  LoadStaged();
  Frames(1);
  // No bootstrap is there to write the keys. These values choose the long chain with its
  // fallbacks, so the requests pass through as many steps as possible.
  prefs.SetInt(game::keys::kPOP, 1);
  prefs.SetInt(game::keys::kShowAds, 1);
  game::GameManager::Instance()->ShowAdds();
  game::GameManager::Instance()->RewardedAds();
  game::AddsCalling::Remove_Banner();
  game::AddsCalling::Top_Banner();
  game::AddsCalling::Pannels_Banner();
  game::AddsCalling::ShowExtraBanner();
  game::AddsCalling::hidebanners();
  game::AddsCalling::Amazon_Show_Ads();
  // Only the two opening lines appear. A step that threw inside the manager would have added
  // "ShowAdds" or "RewardedAds".
  EXPECT_THAT(log.Lines(), ElementsAre("log: ShowingAdd", "log: ShowingRewardedVideo"));
}

}  // namespace
}  // namespace gametest
