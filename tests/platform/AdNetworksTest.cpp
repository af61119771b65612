/*
 * Drives the simulated ad networks through a presenter that records what would appear on the
 * screen. The fill settings decide whether a load succeeds and how a show ends; load answers and
 * show results reach game code at the start of a later frame, which is why the tests alternate
 * calls with Frames(1). A hub object owns the networks, belongs to one engine and keeps a list of
 * the calls made to it. Ads are shared objects that may outlive the hub, and several tests drop it
 * early to check that late answers and calls then do nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "platform/ads/AdNetworks.h"

namespace enginetest {
namespace {

using engine::ads::AdNetworks;
using engine::ads::AdResult;
using engine::ads::AdShowOutcome;
using engine::ads::BannerPosition;
using engine::ads::MediationBannerSize;
using engine::ads::MediationUnit;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A front end's presenter: notes what appears, and closes full-screen ads only when told to (as a
// placeholder screen does when the player closes it), or at once with `closeAtOnce`.
class HeldPresenter : public engine::ads::IAdPresenter {
 public:
  // Notes the ad first, then either answers inside this very call with the planned outcome or
  // queues the callback for Close. In the first mode the network is called back before its own
  // call to Present has returned.
  void Present(const engine::ads::AdShow& show, std::function<void(const AdShowOutcome&)> closed) override {
    shown.push_back(engine::ads::Describe(show));
    if (closeAtOnce) closed(AdShowOutcome{show.plannedResult, show.plannedClick});
    else
      open.push_back(std::move(closed));
  }
  // Noted with a plus sign and a description, while HideBanner notes a minus sign and the banner's
  // number. A planned click is reported before this call returns.
  void ShowBanner(const engine::ads::AdBanner& banner, std::function<void()> clicked) override {
    banners.push_back("+" + engine::ads::Describe(banner));
    if (banner.plannedClick) clicked();
  }
  void HideBanner(int id) override { banners.push_back("-" + std::to_string(id)); }

  // Answers the ad that has been open longest, and needs at least one to be open. The callback
  // leaves the list before it runs, so a callback that presents another ad cannot disturb the
  // entry in use.
  void Close(AdShowOutcome outcome) {
    auto closed = std::move(open.front());
    open.erase(open.begin());
    closed(outcome);
  }

  bool closeAtOnce = true;
  std::vector<std::string> shown;
  std::vector<std::string> banners;
  std::vector<std::function<void(const AdShowOutcome&)>> open;
};

class AdNetworksTest : public EngineTest {
 protected:
  // The SDK key has to be set before Initialize. Clearing the calls at the end keeps this
  // preparation out of the lists that the tests compare.
  AdNetworksTest() {
    ads->SetPresenter(&presenter);
    ads->interstitialNetwork().SetSdkKey("key");
    ads->interstitialNetwork().Initialize();
    ads->mediation().Init("0000abcd");
    ads->videoService().Initialize("1234567");
    ads->ClearCalls();
  }

  HeldPresenter presenter;
  // Declared after the presenter and so destroyed before it, which keeps the hub's pointer to the
  // presenter valid for the hub's whole life. It is a pointer so that a test can drop or replace
  // the hub midway.
  std::unique_ptr<AdNetworks> ads = std::make_unique<AdNetworks>(engine);
};

// Every unit that loads: nothing until the next frame, then ready as the fill says; a show uses the
// ad up and appears on the presenter.
TEST_F(AdNetworksTest, LoadsAnswerAtTheStartOfTheNextFrameAsTheFillSays) {
  struct Unit {
    const char* label;
    // A pointer to member, so one loop can switch the fill of whichever unit is under test.
    engine::ads::AdUnitFill engine::ads::AdFill::*fill;
    // The query comes out of the load because the two units with ad objects first have to create
    // them here.
    std::function<std::function<bool()>(AdNetworks&)> load;  // starts a load; returns the readiness query
    std::function<bool(AdNetworks&)> show;                   // empty: the unit does not show full-screen
  };
  using Fill = engine::ads::AdFill;
  // These hold the ad between load and show. The lambdas capture them by reference and so see the
  // newest ad in every round.
  std::shared_ptr<engine::ads::MainInterstitial> main;
  std::shared_ptr<engine::ads::SocialFullScreenAd> social;
  const std::vector<Unit> units = {
      {"main interstitial", &Fill::mainInterstitial,
       [&](AdNetworks& a) {
         main = a.mainNetwork().CreateInterstitial("unit");
         main->LoadAd({});
         return [&] { return main->IsLoaded(); };
       },
       [&](AdNetworks&) { return main->Show(); }},
      {"social interstitial", &Fill::socialInterstitial,
       [&](AdNetworks& a) {
         social = a.social().CreateInterstitial("placement");
         social->Load();
         return [&] { return social->IsLoaded(); };
       },
       [&](AdNetworks&) { return social->Show(); }},
      {"social rewarded video", &Fill::socialRewarded,
       [&](AdNetworks& a) {
         social = a.social().CreateRewardedVideo("placement");
         social->Load();
         return [&] { return social->IsLoaded(); };
       },
       [&](AdNetworks&) { return social->Show(); }},
      {"preloaded interstitial", &Fill::interstitialPreloaded,
       [](AdNetworks& a) {
         a.interstitialNetwork().PreloadInterstitial();
         return [&a] { return a.interstitialNetwork().HasPreloadedInterstitial(); };
       },
       nullptr},
      {"incentivised interstitial", &Fill::interstitialIncentivised,
       [](AdNetworks& a) {
         a.interstitialNetwork().LoadIncentivisedInterstitial();
         return [&a] { return a.interstitialNetwork().IsIncentivisedInterstitialReady(); };
       },
       [](AdNetworks& a) { return a.interstitialNetwork().ShowIncentivisedInterstitial(); }},
      {"mediation interstitial", &Fill::mediationInterstitial,
       [](AdNetworks& a) {
         a.mediation().LoadInterstitial();
         return [&a] { return a.mediation().IsInterstitialReady(); };
       },
       [](AdNetworks& a) { return a.mediation().ShowInterstitial(); }},
  };
  for (const Unit& unit : units) {
    for (bool ready : {true, false}) {
      SCOPED_TRACE(std::string(unit.label) + (ready ? " with an ad" : " without"));
      // The old hub goes before the new one is built, so the two never exist together for this
      // engine. The new one starts blank and needs the presenter, key and initialisation again.
      ads = nullptr;
      ads = std::make_unique<AdNetworks>(engine);
      ads->SetPresenter(&presenter);
      ads->interstitialNetwork().SetSdkKey("key");
      ads->interstitialNetwork().Initialize();
      ads->mediation().Init("0000abcd");
      (ads->fill().*unit.fill).ready = ready;
      // The presenter is shared by the rounds, so shows left from the round before would spoil the
      // count.
      presenter.shown.clear();

      auto isReady = unit.load(*ads);
      EXPECT_FALSE(isReady()) << "not before the next frame";
      Frames(1);
      EXPECT_EQ(isReady(), ready);
      if (!unit.show) continue;
      // The return value tells whether an ad appeared, and the presenter's record must agree with
      // it.
      EXPECT_EQ(unit.show(*ads), ready);
      EXPECT_EQ(presenter.shown.size(), ready ? 1u : 0u);
      EXPECT_FALSE(isReady()) << "a show uses the ad up";
      // Refused in both rounds: either the one ad is already used up or there never was one.
      EXPECT_FALSE(unit.show(*ads));
      if (!ready) {
        EXPECT_TRUE(log.Contains("warning:"));
      }
    }
  }
}

TEST_F(AdNetworksTest, SocialAdsNotifyNextFrameWhileTheirObjectLives) {
  engine::SceneObject& owner = Stage("Host");
  LoadStaged();
  std::vector<std::string> heard;
  // The label is captured by value because the callbacks run long after this lambda has returned,
  // while `heard` lives as long as the test.
  auto make = [&](const std::string& label) {
    auto ad = ads->social().CreateInterstitial("placement");
    // Ties the notifications to the owner's life; the last part of the test destroys the owner to
    // show it.
    ad->RegisterOn(owner);
    ad->onLoaded = [&heard, label] { heard.push_back(label + " loaded"); };
    ad->onFailed = [&heard, label](const std::string& error) { heard.push_back(label + " failed: " + error); };
    ad->onImpression = [&heard, label] { heard.push_back(label + " impression"); };
    ad->onClick = [&heard, label] { heard.push_back(label + " click"); };
    return ad;
  };

  // The text given here is what onFailed receives.
  ads->fill().socialInterstitial = {false, "no fill here"};
  auto failing = make("a");
  failing->Load();
  EXPECT_THAT(heard, IsEmpty());
  Frames(1);
  EXPECT_THAT(heard, ElementsAre("a failed: no fill here"));

  heard.clear();
  ads->fill().socialInterstitial.ready = true;
  ads->fill().socialClick = true;
  auto ad = make("b");
  ad->Load();
  // Without dropping the older load, "b loaded" would be heard twice.
  ad->Load();  // only the newest load answers
  Frames(1);
  EXPECT_THAT(heard, ElementsAre("b loaded"));
  ASSERT_TRUE(ad->Show());
  EXPECT_THAT(heard, ElementsAre("b loaded")) << "the show's notifications wait for the next frame";
  Frames(1);
  // The planned click comes in the same frame as the impression, and after it.
  EXPECT_THAT(heard, ElementsAre("b loaded", "b impression", "b click"));

  heard.clear();
  // The ad is disposed with this load still pending, so the answer due next frame has to be
  // dropped.
  ad->Load();
  ad->Dispose();
  auto orphan = make("c");
  engine.Destroy(&owner);
  Frames(1);
  // Its owner is gone by now, so even a load started afterwards must stay silent.
  orphan->Load();
  Frames(1);
  EXPECT_THAT(heard, IsEmpty()) << "nothing reaches a disposed ad or one whose object is gone";
  EXPECT_FALSE(ad->Show());
}

TEST_F(AdNetworksTest, PresenterAnswersLaterReachGameCodeTheFrameAfter) {
  presenter.closeAtOnce = false;
  std::vector<AdResult> results;
  ads->fill().videoResult = AdResult::Finished;
  // The ad is presented inside this call, so the presenter holds it before a frame has run.
  ads->videoService().Show(std::string("video"), [&](AdResult r) { results.push_back(r); });
  ASSERT_EQ(presenter.open.size(), 1u);
  EXPECT_THAT(presenter.shown, ElementsAre("video from the video network (zone video)"));
  Frames(3);
  EXPECT_THAT(results, IsEmpty()) << "the ad is still on the screen";
  // The plan said Finished, but what the presenter reports wins. The result still waits for the
  // next frame.
  presenter.Close({AdResult::Skipped, false});  // the player closed it early
  EXPECT_THAT(results, IsEmpty());
  Frames(1);
  EXPECT_THAT(results, ElementsAre(AdResult::Skipped));

  ads->fill().videoZones.ready = false;
  EXPECT_FALSE(ads->videoService().IsReady());
  // No zone means the default one, as the warning shows. The callback is not simply dropped when
  // there is no ad: it gets Failed a frame later.
  ads->videoService().Show(std::nullopt, [&](AdResult r) { results.push_back(r); });
  Frames(1);
  EXPECT_THAT(results, ElementsAre(AdResult::Skipped, AdResult::Failed));
  EXPECT_TRUE(log.Contains("warning: video ad service: no ad is ready in zone default"));

  // An ad still on the screen when the networks go: its late answer is dropped.
  ads->fill().videoZones.ready = true;
  ads->videoService().Show(std::nullopt, [&](AdResult r) { results.push_back(r); });
  ads = nullptr;
  // The presenter still holds the callback although its networks are gone, so calling it has to be
  // harmless. The count stays at the two earlier results.
  presenter.Close({AdResult::Finished, false});
  Frames(1);
  EXPECT_EQ(results.size(), 2u);
}

TEST_F(AdNetworksTest, NetworksWorkOnlyOnceStarted) {
  AdNetworks fresh(engine);
  fresh.SetPresenter(&presenter);
  // Without a key the network stays off, so the preload below starts nothing.
  fresh.interstitialNetwork().Initialize();
  EXPECT_TRUE(log.Contains("warning: interstitial network: Initialize without an SDK key"));
  fresh.interstitialNetwork().PreloadInterstitial();
  // Only the banner unit is started, so the interstitial load that follows is refused with a
  // warning.
  fresh.mediation().Init("0000abcd", {MediationUnit::Banner});
  fresh.mediation().LoadInterstitial();
  Frames(1);
  EXPECT_FALSE(fresh.interstitialNetwork().HasPreloadedInterstitial());
  EXPECT_FALSE(fresh.mediation().IsInterstitialReady());
  EXPECT_FALSE(fresh.mediation().IsRewardedVideoAvailable());
  EXPECT_FALSE(fresh.videoService().IsReady());
  EXPECT_TRUE(log.Contains("warning: mediation network: LoadInterstitial before its unit is initialised"));

  // A second Init adds a unit to the running network. No load call and no frame come between this
  // and the first available video.
  fresh.mediation().Init("0000abcd", {MediationUnit::RewardedVideo});
  EXPECT_TRUE(fresh.mediation().IsRewardedVideoAvailable()) << "fetched by the network itself";
  EXPECT_TRUE(fresh.mediation().ShowRewardedVideo());
  // The next video is there as soon as the first has been shown.
  EXPECT_TRUE(fresh.mediation().IsRewardedVideoAvailable());
}

TEST_F(AdNetworksTest, PreloadedInterstitialIsReplacedByItselfAfterAShow) {
  ads->interstitialNetwork().PreloadInterstitial();
  Frames(1);
  ASSERT_TRUE(ads->interstitialNetwork().ShowInterstitial());
  EXPECT_FALSE(ads->interstitialNetwork().HasPreloadedInterstitial());
  Frames(1);
  // Nobody asked for a second preload; the show itself started one, and it took a frame like any
  // other.
  EXPECT_TRUE(ads->interstitialNetwork().HasPreloadedInterstitial());
  // Readiness queries are recorded as well, so the two checks above appear in the list.
  EXPECT_THAT(ads->calls(),
              ElementsAre("interstitial.PreloadInterstitial", "interstitial.ShowInterstitial",
                          "interstitial.HasPreloadedInterstitial", "interstitial.HasPreloadedInterstitial"))
      << "the network's own preload is no call of the game's";
}

TEST_F(AdNetworksTest, BannersComeAndGoOnThePresenter) {
  engine::ads::MediationNetwork& mediation = ads->mediation();
  mediation.LoadBanner(MediationBannerSize::Standard, BannerPosition::Top);
  // Asked for before the load is complete, the display is remembered and carried out when the load
  // answers.
  mediation.DisplayBanner();
  EXPECT_THAT(presenter.banners, IsEmpty()) << "shown once the load completes";
  Frames(1);
  EXPECT_THAT(presenter.banners, ElementsAre("+banner from the mediation network at top"));
  mediation.HideBanner();
  // Hiding keeps the loaded banner, so it can be shown again without another load. Each appearance
  // gets a new number: the first was hidden as 1, this one goes as 2.
  mediation.DisplayBanner();
  mediation.DestroyBanner();
  mediation.DisplayBanner();  // nothing left to display
  EXPECT_THAT(presenter.banners, ElementsAre("+banner from the mediation network at top", "-1",
                                             "+banner from the mediation network at top", "-2"));

  presenter.banners.clear();
  ads->interstitialNetwork().ShowBanner(BannerPosition::TopCenter);
  // The second banner replaces the first, so "-3" comes before the new one appears. The numbering
  // runs on across networks.
  ads->interstitialNetwork().ShowBanner(BannerPosition::BottomCenter);
  ads->interstitialNetwork().HideBanner();
  ads->fill().interstitialBanner.ready = false;
  // With no fill nothing appears, and the presenter hears nothing of the attempt.
  ads->interstitialNetwork().ShowBanner(BannerPosition::TopCenter);
  EXPECT_THAT(presenter.banners, ElementsAre("+banner from the interstitial network at top-center", "-3",
                                             "+banner from the interstitial network at bottom-center", "-4"));

  presenter.banners.clear();
  std::vector<std::string> heard;
  ads->fill().socialClick = true;
  {
    auto view = ads->social().CreateBanner("placement");
    view->onClick = [&] { heard.push_back("click"); };
    view->onImpression = [&] { heard.push_back("impression"); };
    EXPECT_FALSE(view->Show(BannerPosition::Top)) << "not loaded yet";
    view->Load();
    Frames(1);
    ASSERT_TRUE(view->Show(BannerPosition::Bottom));
    Frames(1);
    // The presenter reports the click while the banner is being shown, yet game code hears it a
    // frame later and after the impression.
    EXPECT_THAT(heard, ElementsAre("impression", "click"));
  }  // the last reference goes: the banner leaves the screen
  EXPECT_THAT(presenter.banners, ElementsAre("+banner from the social network at bottom (placement)", "-5"));
}

TEST_F(AdNetworksTest, CallsAreRecordedInOrderWithWhatChoosesTheAd) {
  auto main = ads->mainNetwork().CreateInterstitial("unit");
  main->LoadAd({});
  main->IsLoaded();
  auto banner = ads->social().CreateBanner("placement");
  banner->Dispose();
  ads->videoService().IsReady(std::string("video"));
  ads->mediation().Init("0000abcd", {MediationUnit::RewardedVideo, MediationUnit::Banner});
  ads->mediation().LoadBanner(MediationBannerSize::Standard, BannerPosition::Top);
  // An entry names the network and the call, with the arguments that choose the ad, such as unit,
  // placement, zone or position. The exact list also shows that no call adds hidden entries of its
  // own.
  EXPECT_THAT(ads->calls(),
              ElementsAre("main.CreateInterstitial(unit)", "main.LoadInterstitial", "main.IsInterstitialLoaded",
                          "social.CreateBanner(placement, 50)", "social.DisposeBanner", "video.IsReady(video)",
                          "mediation.Init(0000abcd, rewardedVideo, banner)", "mediation.LoadBanner(standard, top)"));
  ads->ClearCalls();
  EXPECT_THAT(ads->calls(), IsEmpty());
}

TEST_F(AdNetworksTest, EachEngineFindsItsNewestHubAndAdsOutliveIt) {
  engine::Engine other;
  EXPECT_EQ(AdNetworks::For(other), nullptr);
  EXPECT_EQ(AdNetworks::For(engine), ads.get());
  // The newest hub for an engine answers the lookup. When it goes, the older one that is still
  // alive is found again.
  auto newer = std::make_unique<AdNetworks>(engine);
  EXPECT_EQ(AdNetworks::For(engine), newer.get());
  newer = nullptr;
  EXPECT_EQ(AdNetworks::For(engine), ads.get());

  auto kept = ads->social().CreateInterstitial("placement");
  kept->Load();
  // The hub is destroyed with a load pending, so the frame that follows must cope with an answer
  // that has nowhere to go.
  ads = nullptr;
  EXPECT_EQ(AdNetworks::For(engine), nullptr);
  Frames(1);
  kept->Load();  // does nothing once the networks are gone
  EXPECT_FALSE(kept->IsLoaded());
  // Disposing has to work without the hub too, since game code may let go of its ads later than
  // that.
  kept->Dispose();
}

TEST(AdFill, SettingsInTheRunnersWords) {
  struct Case {
    std::vector<std::string> words;  // provider, setting, value, text
    std::string error;               // "" when it applies
  };
  const std::vector<Case> cases = {
      {{"mediation", "interstitial", "fail", ""}, ""},
      {{"social", "interstitial", "fail", "no fill here"}, ""},
      {{"video", "result", "skipped", ""}, ""},
      {{"social", "click", "on", ""}, ""},
      {{"interstitial", "incentivised", "ready", ""}, ""},
      {{"admob", "interstitial", "ready", ""},
       "unknown ad network 'admob' (networks: main, video, social, interstitial, mediation)"},
      {{"main", "banner", "ready", ""}, "the main network has no setting 'banner' (settings: interstitial)"},
      {{"social", "rewarded", "maybe", ""}, "expected ready or fail, not 'maybe'"},
      {{"video", "result", "won", ""}, "expected finished, skipped or failed, not 'won'"},
      {{"social", "click", "yes", ""}, "expected on or off, not 'yes'"},
      {{"main", "interstitial", "ready", "soon"}, "'ready' takes no text after it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words[0] + " " + c.words[1] + " " + c.words[2]);
    // A new fill for each case keeps one case's settings out of the next.
    engine::ads::AdFill fill;
    std::string error;
    // Set returns true exactly where no message is expected, and the error string then stays
    // empty.
    EXPECT_EQ(fill.Set(c.words[0], c.words[1], c.words[2], c.words[3], error), c.error.empty());
    EXPECT_EQ(error, c.error);
  }
  engine::ads::AdFill fill;
  std::string error;
  // A failure without a text of its own gets the default message, "No fill".
  ASSERT_TRUE(fill.Set("social", "rewarded", "fail", "", error));
  EXPECT_FALSE(fill.socialRewarded.ready);
  EXPECT_EQ(fill.socialRewarded.error, "No fill");
  ASSERT_TRUE(fill.Set("video", "result", "failed", "", error));
  EXPECT_EQ(fill.videoResult, AdResult::Failed);
}

}  // namespace
}  // namespace enginetest
