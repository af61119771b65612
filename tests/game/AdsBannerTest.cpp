/*
 * Checks which banner a request brings up and which store link opens, by comparing the ordered
 * calls of the simulated networks, or the opened addresses, with expected lists. The banner tests
 * run StartAds first and clear the record before the steps they examine, so start-up loads don't
 * mix in. "PAK" carries state from one request to the next: at 1 a banner counts as showing and is
 * hidden before another appears. The store link test needs only preferences and the recording
 * launcher.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "game/ads/AddsCalling.h"

namespace gametest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// Every banner request of the main host, and the panels' banner with "POP" 1: the same steps.
const std::vector<std::pair<const char*, void (*)()>> kBannerRequests = {
    {"BannerTL", [] { game::MainAdHost::Instance()->BannerTL(); }},
    {"BannerTR", [] { game::MainAdHost::Instance()->BannerTR(); }},
    {"BannerTC", [] { game::MainAdHost::Instance()->BannerTC(); }},
    {"BannerBL", [] { game::MainAdHost::Instance()->BannerBL(); }},
    {"BannerBR", [] { game::MainAdHost::Instance()->BannerBR(); }},
    {"BannerBC", [] { game::MainAdHost::Instance()->BannerBC(); }},
    {"Top_Banner", game::AddsCalling::Top_Banner},
    {"Pannels_Banner", game::AddsCalling::Pannels_Banner},
};

TEST_F(AdsTest, BannerRequestsHideWhatShowsThenShowTheChosenNetworksBanner) {
  // The flags and pak are stored before the request; calls is the exact order expected from the
  // networks, and ownBanner tells whether the own banner is visible afterwards.
  struct Case {
    const char* label;
    int interstitialFlag, mediationFlag, pak;
    Calls calls;
    bool ownBanner;
  };
  const std::vector<Case> cases = {
      {"no banner network: the own banner", 0, 0, 0, {}, true},
      {"the interstitial network", 1, 0, 0, {"interstitial.ShowBanner(top-center)"}, false},
      {"the mediation network",
       0,
       1,
       0,
       {"mediation.DestroyBanner", "mediation.LoadBanner(standard, top)", "mediation.DisplayBanner"},
       false},
      {"both flags: the interstitial network is asked first", 1, 1, 0, {"interstitial.ShowBanner(top-center)"}, false},
      {"a banner shows already: every banner is hidden first", 1, 0, 1,
       Join({kHideEveryBanner, {"interstitial.ShowBanner(top-center)"}}), false},
  };
  StartAds();
  for (const Case& c : cases)
    for (const auto& [name, request] : kBannerRequests) {
      SCOPED_TRACE(std::string(c.label) + " by " + name);
      // All five cases run for all eight requests in one started scene, so the state left by the
      // previous pass is overwritten here. With pak 1 the own banner starts visible, and the
      // request has to hide it.
      game::AddsCalling::SetOwnBanner(c.pak == 1);
      prefs.SetInt(game::keys::kInterstitialBanner, c.interstitialFlag);
      prefs.SetInt(game::keys::kMediationBanner, c.mediationFlag);
      prefs.SetInt(game::keys::kPAK, c.pak);
      // Pannels_Banner shows nothing at "POP" 0, so 1 is needed to compare it with the other
      // requests.
      prefs.SetInt(game::keys::kPOP, 1);
      ads.ClearCalls();
      request();
      EXPECT_THAT(ads.calls(), ElementsAreArray(c.calls));
      EXPECT_EQ(OwnBannerShows(), c.ownBanner);
      // Whichever banner was chosen, "PAK" ends at 1, so that the next request knows there is
      // something to hide.
      EXPECT_EQ(prefs.GetInt(game::keys::kPAK), 1);
    }
}

TEST_F(AdsTest, PanelsBannerNeedsFallbacksAndHidingNeedsAShowingBanner) {
  StartAds();
  // The last argument is "POP" 0, which holds back the panels' banner.
  SetKeys(0, 1, 0);
  game::AddsCalling::Pannels_Banner();
  game::MainAdHost::Instance()->Hidee();  // "PAK" 0: nothing to hide
  game::AddsCalling::Remove_Banner();
  EXPECT_THAT(ads.calls(), IsEmpty());
  EXPECT_EQ(prefs.GetInt(game::keys::kPAK), 0);
  EXPECT_FALSE(OwnBannerShows());

  // Top_Banner works although "POP" is still 0. It sets "PAK" to 1, so the same Remove_Banner that
  // did nothing above now runs the whole hiding sequence and resets the key.
  game::AddsCalling::Top_Banner();
  ASSERT_TRUE(OwnBannerShows());
  ads.ClearCalls();
  game::AddsCalling::Remove_Banner();
  EXPECT_THAT(ads.calls(), ElementsAreArray(kHideEveryBanner));
  EXPECT_FALSE(OwnBannerShows());
  EXPECT_EQ(prefs.GetInt(game::keys::kPAK), 0);
}

TEST_F(AdsTest, SocialBannerShowsWhenLoadedAndFallsBackAtTheTop) {
  StartAds();
  game::AdViewTest& view = *game::AdViewTest::Instance();
  view.ShowBannerTop();
  EXPECT_THAT(ads.calls(), ElementsAreArray(kBannerRefresh));
  // The request has only created, registered and loaded the banner; the show and the impression
  // follow during these frames, and the log proves their order.
  Frames(1);
  Frames(1);
  EXPECT_THAT(
      LinesWith({"Banner", "banner"}),
      ElementsAre("log: Banner loaded.", "log: ad banner shown: banner from the social network at top (banner-id)",
                  "log: Banner logged impression."));

  // The refresh after an interstitial request takes every banner down before the next one.
  prefs.SetInt(game::keys::kPAK, 1);
  SetKeys(0, 5, 1);
  ads.ClearCalls();
  game::AddsCalling::Show_Ads();
  // "PAK" 1 accounts for the five hiding calls and the view left from the first part for the
  // dispose; only then is a new banner created.
  EXPECT_THAT(ads.calls(), ElementsAreArray(Join({kHideEveryBanner, {"social.DisposeBanner"}, kBannerRefresh})));
  EXPECT_TRUE(log.Contains("log: ad banner hidden: banner from the social network at top (banner-id)"));

  // A click takes the banner away.
  ads.fill().socialClick = true;
  Frames(2);
  ads.fill().socialClick = false;
  // The record was not cleared after Show_Ads, so its calls come first here, followed by the show
  // and the dispose that the click causes.
  EXPECT_THAT(ads.calls(), ElementsAreArray(Join({kHideEveryBanner,
                                                  {"social.DisposeBanner"},
                                                  kBannerRefresh,
                                                  {"social.ShowBanner(top)", "social.DisposeBanner"}})));
  EXPECT_EQ(view.adView, nullptr);

  // A top banner that fails gives way to the main host's top banner; a bottom one does not.
  ads.fill().socialBanner = {false, "no fill here"};
  // Starting from 0, the final 1 can only come from the main host's top banner stepping in.
  prefs.SetInt(game::keys::kPAK, 0);
  view.ShowBannerBottom();
  Frames(1);
  EXPECT_FALSE(OwnBannerShows());
  EXPECT_NE(view.adView, nullptr);
  ads.ClearCalls();
  view.ShowBannerTop();
  Frames(1);
  // The first dispose removes the failed bottom view, which was kept; the second removes the top
  // view after its own failure, just before the fallback.
  EXPECT_THAT(ads.calls(),
              ElementsAreArray(Join({{"social.DisposeBanner"}, kBannerRefresh, {"social.DisposeBanner"}})));
  EXPECT_EQ(view.adView, nullptr);
  EXPECT_TRUE(OwnBannerShows());
  EXPECT_EQ(prefs.GetInt(game::keys::kPAK), 1);
}

TEST_F(AdsTest, StoreLinksFollowTheAmazonKey) {
  struct Case {
    int amazonAds;
    bool (*link)();
    const char* opened;
  };
  // Both store addresses come from the fixture's templates, with {package} replaced by the
  // application identifier.
  const char* kGooglePlay = "https://play.example/details?id=com.example.checkpoint";
  const char* kAmazon = "https://amazon.example/dl?p=com.example.checkpoint";
  // Rating goes to Amazon only for key 1. More_Games uses its own configured address for key 0,
  // Amazon for 1 and Google Play for 2.
  const std::vector<Case> cases = {
      {0, game::AddsCalling::Show_Rating, kGooglePlay}, {0, game::AddsCalling::More_Games, "https://example.com/more"},
      {1, game::AddsCalling::Show_Rating, kAmazon},     {1, game::AddsCalling::More_Games, kAmazon},
      {2, game::AddsCalling::Show_Rating, kGooglePlay}, {2, game::AddsCalling::More_Games, kGooglePlay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.amazonAds) + " " + c.opened);
    urls.opened.clear();
    prefs.SetInt(game::keys::kAmazonAds, c.amazonAds);
    EXPECT_TRUE(c.link()) << "opened";
    EXPECT_THAT(urls.opened, ElementsAre(c.opened));
  }

  urls.opened.clear();
  // The address is static, but the fixture's constructor sets it again for each test, so a change
  // here does not reach the others.
  game::AddIds::MoreGamesURL = "";
  prefs.SetInt(game::keys::kAmazonAds, 0);
  EXPECT_FALSE(game::AddsCalling::More_Games()) << "the caller hears that nothing opened";
  EXPECT_THAT(urls.opened, IsEmpty()) << "no address, nothing opens";
  EXPECT_TRUE(log.Contains("warning: OpenURL refused"));
}

}  // namespace
}  // namespace gametest
