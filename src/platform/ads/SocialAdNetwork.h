#pragma once

#include <memory>
#include <string>

#include "platform/ads/SocialBannerView.h"
#include "platform/ads/SocialFullScreenAd.h"

namespace engine::ads {

class AdBackend;

// The social ad network: interstitials, rewarded videos and banner views by placement id.
class SocialAdNetwork {
 public:
  explicit SocialAdNetwork(AdBackend& backend) : backend_(backend) {}

  std::shared_ptr<SocialFullScreenAd> CreateInterstitial(const std::string& placementId);
  std::shared_ptr<SocialFullScreenAd> CreateRewardedVideo(const std::string& placementId);
  // `height` in points; SocialBannerView::kStandardHeight is the standard banner.
  std::shared_ptr<SocialBannerView> CreateBanner(const std::string& placementId,
                                                 int height = SocialBannerView::kStandardHeight);

 private:
  AdBackend& backend_;
};

}  // namespace engine::ads
