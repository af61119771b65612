/*
 * Turns the designer flags into the stored keys that AddsCalling reads for each request, then
 * starts the networks. Awake writes the keys and brings up mediation; Start brings up the
 * interstitial network and asks the main host for its first ad. Without ad networks the keys are
 * still written.
 */
#include "game/ads/Adds.h"

#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/MainAdHost.h"
#include "game/core/PrefKeys.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace game {

void Adds::Awake() {
  // SmartBanner outranks TopBanner: both set store 1, TopBanner alone 2, neither 0.
  AddsCalling::WriteKey(keys::kBanner, SmartBanner ? 1 : TopBanner ? 2 : 0);
  // With both flags set the mediation network wins; the flag of a network not chosen keeps its
  // stored value, and neither flag clears both.
  if (MediationBanner) {
    AddsCalling::WriteKey(keys::kMediationBanner, 1);
  } else if (InterstitialNetworkBanner) {
    AddsCalling::WriteKey(keys::kInterstitialBanner, 1);
  } else {
    AddsCalling::WriteKey(keys::kInterstitialBanner, 0);
    AddsCalling::WriteKey(keys::kMediationBanner, 0);
  }
  AddsCalling::WriteKey(keys::kAmazonAds, IsAmazon ? 1 : 0);
  if (engine::ads::AdNetworks* ads = AddsCalling::Networks()) {
    using engine::ads::MediationUnit;
    ads->mediation().Init(AddIds::Appkey);
    ads->mediation().Init(AddIds::Appkey, {MediationUnit::RewardedVideo, MediationUnit::Interstitial,
                                           MediationUnit::Offerwall, MediationUnit::Banner});
    ads->mediation().Init(AddIds::Appkey, {MediationUnit::Banner});
    ads->mediation().LoadInterstitial();
  }
  // Show_Ads at 1 sends AddsCalling::Show_Ads to the main host instead of the video ad, and POP at
  // 1 opens Pannels_Banner and the fallbacks in InterstitialAdTest. Both are written at every
  // Awake, so another stored value lasts only until then.
  AddsCalling::WriteKey(keys::kShowAds, 1);
  AddsCalling::WriteKey(keys::kPOP, 1);
}

void Adds::Start() {
  if (sceneObject().destroyPending()) return;  // its object goes with a second main host
  engine().DontDestroyOnLoad(&sceneObject());
  engine().application().sleepTimeout = engine::Application::kNeverSleep;
  if (engine::ads::AdNetworks* ads = AddsCalling::Networks()) {
    engine::ads::InterstitialNetwork& network = ads->interstitialNetwork();
    // The key goes in before Initialize, and the two loads follow it.
    network.SetSdkKey(AddIds::InterstitialSdkKey);
    network.Initialize();
    network.PreloadInterstitial();
    network.LoadIncentivisedInterstitial();
  }
  if (MainAdHost* host = MainAdHost::Instance()) host->RequestInterstitial();
}

void Adds::Register(engine::ComponentRegistry& registry) {
  registry.Add<Adds>("Adds")
      .Field("SmartBanner", &Adds::SmartBanner)
      .Field("TopBanner", &Adds::TopBanner)
      .Field("MediationBanner", &Adds::MediationBanner)
      .Field("InterstitialNetworkBanner", &Adds::InterstitialNetworkBanner)
      .Field("IsAmazon", &Adds::IsAmazon);
}

}  // namespace game
