#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
}
namespace engine::ads {
class SocialFullScreenAd;
}

namespace game {

// The social network's interstitial and rewarded video, for the scene it is in.
class InterstitialAdTest : public engine::Component {
 public:
  static engine::Handle<InterstitialAdTest> instance;
  static InterstitialAdTest* Instance() { return instance.Get(); }

  std::shared_ptr<engine::ads::SocialFullScreenAd> interstitialAd;
  std::shared_ptr<engine::ads::SocialFullScreenAd> RewardedAd;
  bool isLoaded = false;        // interstitialAd has an ad to show
  bool isRewardLoaded = false;  // RewardedAd has an ad to show

  // A new ad of AddIds::SocialInterstitialId (SocialRewardedId) on this object, loading. Until it
  // reports loaded the flag is false: the flag always speaks of the ad object it stands beside.
  void LoadInterstitial();
  void LoadRewarded();
  // The social interstitial chain: the social interstitial if loaded, else, with "POP" 1, the
  // mediation interstitial or the video chain; reloads follow.
  void ShowInterstitial();
  // The social rewarded chain: the social rewarded video if loaded, else, with "POP" 1, the
  // mediation rewarded video or the video chain, then a reload. With "POP" not 1 and nothing
  // loaded it does nothing at all.
  void ShowRewarded();

  void Start() override;
  void OnDestroy() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  // Puts `ad` on this object with its notifications (log lines beginning with `label`; `loadedFlag`
  // turns true when it loads) and starts its load.
  void WireAndLoad(engine::ads::SocialFullScreenAd& ad, bool InterstitialAdTest::*loadedFlag,
                   const std::string& loadedLine, const std::string& label);
};

}  // namespace game
