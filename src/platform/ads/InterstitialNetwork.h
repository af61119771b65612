#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdLoad.h"
#include "platform/ads/AdTypes.h"

namespace engine::ads {

class AdBackend;

// The interstitial network: a preloaded interstitial, an incentivised interstitial and one banner.
// It needs its SDK key and Initialize before anything else works. A load or preload has its ad from
// the start of the next frame, if the fill has one. After it shows the preloaded interstitial it
// preloads the next by itself; the incentivised one is loaded again only when asked.
class InterstitialNetwork {
 public:
  explicit InterstitialNetwork(AdBackend& backend) : backend_(backend) {}

  void SetSdkKey(const std::string& key);
  const std::string& sdkKey() const { return sdkKey_; }
  // Without a key it stays uninitialised, with a warning.
  void Initialize();

  void PreloadInterstitial();
  bool HasPreloadedInterstitial();
  bool ShowInterstitial();  // false (and a warning) with nothing preloaded

  void LoadIncentivisedInterstitial();
  bool IsIncentivisedInterstitialReady();
  bool ShowIncentivisedInterstitial();  // false (and a warning) when none is ready

  // Shows the network's banner at `position` (moving it if it shows already), if the fill has one.
  void ShowBanner(BannerPosition position);
  void HideBanner();

 private:
  bool Usable(const char* call) const;
  void Preload();
  AdBackend& backend_;
  std::string sdkKey_;
  bool initialized_ = false;
  AdLoad preloaded_;
  AdLoad incentivised_;
  int bannerId_ = 0;
};

}  // namespace engine::ads
