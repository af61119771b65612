#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "platform/ads/AdLoad.h"
#include "platform/ads/AdTypes.h"

namespace engine::ads {

class AdBackend;

// The ad units the mediation network initialises.
enum class MediationUnit : unsigned { RewardedVideo = 1, Interstitial = 2, Offerwall = 4, Banner = 8 };

enum class MediationBannerSize { Standard, Large, Rectangle, Smart };

// The mediation network: rewarded videos, interstitials and a banner, after initialisation with an
// app key. A unit works once it is initialised. Loads have their ad from the start of the next
// frame, if the fill has one. Rewarded videos are fetched by the network itself: one is available
// whenever the unit is initialised and the fill has one. A banner asked to display before its load
// completed shows when it does.
class MediationNetwork {
 public:
  explicit MediationNetwork(AdBackend& backend) : backend_(backend) {}

  // Every unit.
  void Init(const std::string& appKey);
  void Init(const std::string& appKey, std::initializer_list<MediationUnit> units);
  bool isInitialized(MediationUnit unit) const { return (units_ & static_cast<unsigned>(unit)) != 0; }

  void LoadInterstitial();
  bool IsInterstitialReady();
  bool ShowInterstitial();  // false (and a warning) when none is ready

  bool IsRewardedVideoAvailable();
  bool ShowRewardedVideo();  // false (and a warning) when none is available

  void LoadBanner(MediationBannerSize size, BannerPosition position);
  void DisplayBanner();
  void HideBanner();
  void DestroyBanner();

 private:
  bool Usable(MediationUnit unit, const char* call) const;
  void ShowLoadedBanner();
  void TakeBannerDown();
  AdBackend& backend_;
  unsigned units_ = 0;
  AdLoad interstitial_;
  enum class Banner { None, Loading, Loaded, Failed } banner_ = Banner::None;
  AdLoad bannerLoad_;  // its answer moves banner_ on; its ready flag is not used
  BannerPosition bannerPosition_ = BannerPosition::Top;
  bool displayWanted_ = false;
  int bannerId_ = 0;
};

std::string_view MediationBannerSizeName(MediationBannerSize size);

}  // namespace engine::ads
