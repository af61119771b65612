/*
 * Creates interstitial objects by unit id and records each request.
 */
#include "platform/ads/MainAdNetwork.h"

#include "platform/ads/AdBackend.h"

namespace engine::ads {

std::shared_ptr<MainInterstitial> MainAdNetwork::CreateInterstitial(const std::string& unitId) {
  backend_.Record("main.CreateInterstitial(" + unitId + ")");
  // Passes a weak pointer, so an ad the game keeps does not hold the backend alive.
  return std::make_shared<MainInterstitial>(backend_.weak_from_this(), unitId);
}

}  // namespace engine::ads
