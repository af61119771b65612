/*
 * Creates the social network's ad objects, recording each request with its arguments first. The
 * objects get only a weak reference to the backend, so they may outlive it; the backend must
 * itself be owned by a shared_ptr for that reference to work. They are made with make_shared
 * because their callbacks rely on weak_from_this or shared_from_this.
 */
#include "platform/ads/SocialAdNetwork.h"

#include "platform/ads/AdBackend.h"

namespace engine::ads {

std::shared_ptr<SocialFullScreenAd> SocialAdNetwork::CreateInterstitial(const std::string& placementId) {
  backend_.Record("social.CreateInterstitial(" + placementId + ")");
  return std::make_shared<SocialFullScreenAd>(backend_.weak_from_this(), SocialFullScreenAd::Kind::Interstitial,
                                              placementId);
}

std::shared_ptr<SocialFullScreenAd> SocialAdNetwork::CreateRewardedVideo(const std::string& placementId) {
  backend_.Record("social.CreateRewardedVideo(" + placementId + ")");
  return std::make_shared<SocialFullScreenAd>(backend_.weak_from_this(), SocialFullScreenAd::Kind::RewardedVideo,
                                              placementId);
}

std::shared_ptr<SocialBannerView> SocialAdNetwork::CreateBanner(const std::string& placementId, int height) {
  backend_.Record("social.CreateBanner(" + placementId + ", " + std::to_string(height) + ")");
  return std::make_shared<SocialBannerView>(backend_.weak_from_this(), placementId, height);
}

}  // namespace engine::ads
