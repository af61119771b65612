#include "platform/ads/SocialAdNetwork.h"

#include "platform/ads/AdBackend.h"

namespace engine::ads {

std::shared_ptr<SocialFullScreenAd> SocialAdNetwork::CreateInterstitial(const std::string& placementId) {
  if (auto backend = backend_.lock()) backend->Record("social.CreateInterstitial(" + placementId + ")");
  return std::make_shared<SocialFullScreenAd>(backend_, SocialFullScreenAd::Kind::Interstitial, placementId);
}

std::shared_ptr<SocialFullScreenAd> SocialAdNetwork::CreateRewardedVideo(const std::string& placementId) {
  if (auto backend = backend_.lock()) backend->Record("social.CreateRewardedVideo(" + placementId + ")");
  return std::make_shared<SocialFullScreenAd>(backend_, SocialFullScreenAd::Kind::RewardedVideo, placementId);
}

std::shared_ptr<SocialBannerView> SocialAdNetwork::CreateBanner(const std::string& placementId, int height) {
  if (auto backend = backend_.lock())
    backend->Record("social.CreateBanner(" + placementId + ", " + std::to_string(height) + ")");
  return std::make_shared<SocialBannerView>(backend_, placementId, height);
}

}  // namespace engine::ads
