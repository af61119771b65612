/*
 * Keeps one interstitial and one rewarded ad of the social network, each paired with a flag that
 * its onLoaded callback raises. A show call uses the loaded ad if there is one, otherwise, with
 * POP at 1, it tries mediation and then the video ad. After showing, it requests the next ad, so
 * loading runs ahead of demand. Start requests only the interstitial.
 */
#include "game/ads/InterstitialAdTest.h"

#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/VideoAdHost.h"
#include "game/core/PrefKeys.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/SocialFullScreenAd.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

engine::Handle<InterstitialAdTest> InterstitialAdTest::instance;

void InterstitialAdTest::Start() {
  instance = engine::Handle<InterstitialAdTest>(this);
  LoadInterstitial();
}

void InterstitialAdTest::OnDestroy() {
  if (interstitialAd) interstitialAd->Dispose();
  engine::Log::Info("InterstitialAdTest was destroyed!");
}

void InterstitialAdTest::LoadInterstitial() {
  engine::ads::AdNetworks* ads = AddsCalling::Networks();
  if (!ads) return;
  interstitialAd = ads->social().CreateInterstitial(AddIds::SocialInterstitialId);
  // The flag is lowered before loading starts, so that it speaks of the new ad and not of the one
  // just replaced.
  isLoaded = false;
  WireAndLoad(*interstitialAd, &InterstitialAdTest::isLoaded, "Interstitial ad loaded.", "Interstitial ad");
}

void InterstitialAdTest::LoadRewarded() {
  engine::ads::AdNetworks* ads = AddsCalling::Networks();
  if (!ads) return;
  RewardedAd = ads->social().CreateRewardedVideo(AddIds::SocialRewardedId);
  isRewardLoaded = false;
  WireAndLoad(*RewardedAd, &InterstitialAdTest::isRewardLoaded, "Rewarded Ad loaded.", "Rewarded ad");
}

// Shared wiring for both kinds of ad; loadedFlag is a pointer to member that tells the callback
// which of the two flags to raise. The callbacks are set before Load, so that none of its results
// is missed.
void InterstitialAdTest::WireAndLoad(engine::ads::SocialFullScreenAd& ad, bool InterstitialAdTest::*loadedFlag,
                                     const std::string& loadedLine, const std::string& label) {
  ad.RegisterOn(sceneObject());
  engine::Handle<InterstitialAdTest> self(this);
  ad.onLoaded = [self, loadedFlag, loadedLine] {
    engine::Log::Info(loadedLine);
    // The component may be destroyed while the ad loads; the handle then yields null and the flag
    // is left alone.
    if (InterstitialAdTest* host = self.Get()) host->*loadedFlag = true;
  };
  // A failure is only logged: the flag stays false and no retry starts, so the next request comes
  // from a later load or show call.
  ad.onFailed = [label](const std::string& error) {
    engine::Log::Info(label + " failed to load with error: " + error);
  };
  ad.onImpression = [label] { engine::Log::Info(label + " logged impression."); };
  ad.onClick = [label] { engine::Log::Info(label + " clicked."); };
  ad.Load();
}

void InterstitialAdTest::ShowInterstitial() {
  if (isLoaded && interstitialAd) {
    interstitialAd->Show();
    isLoaded = false;
    LoadInterstitial();
  } else if (AddsCalling::ReadKey(keys::kPOP) != 1) {
    // With POP other than 1 nothing is shown; the call only requests an ad for a later one.
    LoadInterstitial();
    return;
  } else {
    engine::ads::AdNetworks* ads = AddsCalling::Networks();
    if (ads && ads->mediation().IsInterstitialReady()) {
      ads->mediation().ShowInterstitial();
      ads->mediation().LoadInterstitial();
    } else {
      VideoAdHost::ShowAd("video");
    }
  }
  // Reached after a show from any source, so mediation too has an interstitial on request for the
  // time the social one is not ready.
  if (engine::ads::AdNetworks* ads = AddsCalling::Networks()) ads->mediation().LoadInterstitial();
  LoadInterstitial();
}

void InterstitialAdTest::ShowRewarded() {
  if (isRewardLoaded && RewardedAd) {
    RewardedAd->Show();
    // Lowered at once, so a second call before the next ad has loaded takes the fallback path
    // instead of showing this ad again.
    isRewardLoaded = false;
    LoadRewarded();
    return;
  }
  // With POP other than 1 the call ends without an ad and without a new request.
  if (AddsCalling::ReadKey(keys::kPOP) != 1) return;
  engine::ads::AdNetworks* ads = AddsCalling::Networks();
  if (ads && ads->mediation().IsRewardedVideoAvailable()) ads->mediation().ShowRewardedVideo();
  else
    VideoAdHost::ShowAd("video");
  // Fetches the social ad that was lacking, so the next call may not need the fallback.
  LoadRewarded();
}

void InterstitialAdTest::Register(engine::ComponentRegistry& registry) {
  registry.Add<InterstitialAdTest>("InterstitialAdTest")
      .Field("isLoaded", &InterstitialAdTest::isLoaded)
      .Field("isRewardLoaded", &InterstitialAdTest::isRewardLoaded)
      .Operation("LoadInterstitial", &InterstitialAdTest::LoadInterstitial)
      .Operation("LoadRewarded", &InterstitialAdTest::LoadRewarded)
      .Operation("ShowInterstitial", &InterstitialAdTest::ShowInterstitial)
      .Operation("ShowRewarded", &InterstitialAdTest::ShowRewarded);
}

}  // namespace game
