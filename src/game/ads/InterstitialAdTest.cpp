/*
 * Holds one interstitial and one rewarded video of the social network, each with a flag that its
 * load callback sets. Loading replaces the ad object and clears the flag; showing needs both, then
 * clears the flag and loads a successor. With nothing loaded, the show methods can turn to
 * mediation and then to VideoAdHost, which may in turn ask this host for a new interstitial. Start
 * loads only the interstitial, so a rewarded video has to be requested separately.
 */
#include "game/ads/InterstitialAdTest.h"

#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/VideoAdHost.h"
#include "game/core/PrefKeys.h"
#include "platform/ComponentRegistry.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/ads/AdNetworks.h"

namespace game {

engine::Handle<InterstitialAdTest> InterstitialAdTest::instance;

// The last component to start takes the static handle, and Instance returns that one.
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
  // Cleared before Load, so the flag neither carries over from the replaced ad nor wipes out a
  // report from the new one.
  isLoaded = false;
  interstitialAd->RegisterOn(gameObject());
  // The callback holds a handle instead of a raw pointer, because the ad may report after this
  // component is destroyed; Get then gives null and no flag is touched.
  engine::Handle<InterstitialAdTest> self(this);
  interstitialAd->onLoaded = [self] {
    engine::Log::Info("Interstitial ad loaded.");
    if (InterstitialAdTest* host = self.Get()) host->isLoaded = true;
  };
  // A failure is only logged: the flag stays false and no retry starts here, so the next attempt
  // comes with a later request.
  interstitialAd->onFailed = [](const std::string& error) {
    engine::Log::Info("Interstitial ad failed to load with error: " + error);
  };
  interstitialAd->onImpression = [] { engine::Log::Info("Interstitial ad logged impression."); };
  interstitialAd->onClick = [] { engine::Log::Info("Interstitial ad clicked."); };
  interstitialAd->Load();
}

// Works like LoadInterstitial on a separate object and flag, so replacing one ad leaves the
// other's state alone.
void InterstitialAdTest::LoadRewarded() {
  engine::ads::AdNetworks* ads = AddsCalling::Networks();
  if (!ads) return;
  RewardedAd = ads->social().CreateRewardedVideo(AddIds::SocialRewardedId);
  isRewardLoaded = false;
  RewardedAd->RegisterOn(gameObject());
  engine::Handle<InterstitialAdTest> self(this);
  RewardedAd->onLoaded = [self] {
    engine::Log::Info("Rewarded Ad loaded.");
    if (InterstitialAdTest* host = self.Get()) host->isRewardLoaded = true;
  };
  RewardedAd->onFailed = [](const std::string& error) {
    engine::Log::Info("Rewarded ad failed to load with error: " + error);
  };
  RewardedAd->onImpression = [] { engine::Log::Info("Rewarded ad logged impression."); };
  RewardedAd->onClick = [] { engine::Log::Info("Rewarded ad clicked."); };
  RewardedAd->Load();
}

void InterstitialAdTest::ShowInterstitial() {
  if (isLoaded && interstitialAd) {
    interstitialAd->Show();
    isLoaded = false;
    LoadInterstitial();
  } else if (AddsCalling::ReadKey(keys::kPOP) != 1) {
    // Nothing is shown on this path; the call only requests an ad for a later one.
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
  if (engine::ads::AdNetworks* ads = AddsCalling::Networks()) ads->mediation().LoadInterstitial();
  LoadInterstitial();
}

void InterstitialAdTest::ShowRewarded() {
  if (isRewardLoaded && RewardedAd) {
    RewardedAd->Show();
    isRewardLoaded = false;
    LoadRewarded();
    return;
  }
  if (AddsCalling::ReadKey(keys::kPOP) != 1) return;
  engine::ads::AdNetworks* ads = AddsCalling::Networks();
  // Without ad networks this also ends in ShowAd, which finds no video, mediation or interstitial
  // network ad and so, with kPOP at 1, turns to the own promotion.
  if (ads && ads->mediation().IsRewardedVideoAvailable())
    ads->mediation().ShowRewardedVideo();
  else
    VideoAdHost::ShowAd("video");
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
