#pragma once

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The ad bootstrap: writes the selection keys from its designer flags and starts the networks.
// Its object survives scene loads.
class Adds : public engine::Component {
 public:
  bool SmartBanner = false;
  bool TopBanner = false;
  bool MediationBanner = false;
  bool InterstitialNetworkBanner = false;
  bool IsAmazon = false;

  // "banner", the banner-network flags and "AmazonAds"; the mediation network's start and its
  // first interstitial; then "Show_Ads" = 1 and "POP" = 1.
  void Awake() override;
  // Kept across scene loads, the screen never sleeps, the interstitial network starts and loads,
  // and the main host requests an interstitial.
  void Start() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
