/*
 * Starts the video service with the game's id and runs the class-wide video chain. ShowAd needs no
 * host object: it takes the service from AddsCalling on each call and works down the fallbacks
 * when the zone isn't ready.
 */
#include "game/ads/VideoAdHost.h"

#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/InterstitialAdTest.h"
#include "game/core/PrefKeys.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"

namespace game {

void VideoAdHost::Start() {
  if (engine::ads::AdNetworks* ads = AddsCalling::Networks()) ads->videoService().Initialize(AddIds::VideoGameId);
}

void VideoAdHost::ShowAd(const std::optional<std::string>& zone) {
  engine::ads::AdNetworks* ads = AddsCalling::Networks();
  if (ads && ads->videoService().IsReady(zone)) {
    // Showing a video also sets "POP" to 1, which opens the fallback below for later calls that
    // find no video ready.
    AddsCalling::WriteKey(keys::kPOP, 1);
    AddsCalling::WriteKey(keys::kShowAds, 1);
    engine::Log::Info("Showing ad now...");
    ads->videoService().Show(zone, [](engine::ads::AdResult result) {
      switch (result) {
        case engine::ads::AdResult::Finished: engine::Log::Info("The ad was successfully shown."); break;
        case engine::ads::AdResult::Skipped: engine::Log::Info("The ad was skipped before reaching the end."); break;
        case engine::ads::AdResult::Failed: engine::Log::Info("The ad failed to be shown."); break;
      }
    });
  } else {
    engine::Log::Warning("Unable to show ad. The ad placement zone " + zone.value_or("default") + " is not ready.");
    // With "POP" not 1 the call ends here, so the social reload at the bottom is skipped too.
    if (AddsCalling::ReadKey(keys::kPOP) != 1) return;
    // Missing networks also lead here; the null test then passes over mediation, and the own
    // promotion comes only if ShowInterstitialNetworkAd returns false.
    if (ads && ads->mediation().IsRewardedVideoAvailable()) ads->mediation().ShowRewardedVideo();
    else if (!AddsCalling::ShowInterstitialNetworkAd())
      AddsCalling::ShowOwnPromotion();
  }
  if (InterstitialAdTest* social = InterstitialAdTest::Instance()) social->LoadInterstitial();
}

void VideoAdHost::Register(engine::ComponentRegistry& registry) {
  registry.Add<VideoAdHost>("VideoAdHost")
      .Call("ShowAd", [](VideoAdHost&) { ShowAd(); })
      .Call<std::string>("ShowAd", [](VideoAdHost&, std::string zone) { ShowAd(zone); });
}

}  // namespace game
