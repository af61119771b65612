#include "platform/ads/MainAdNetwork.h"

#include "platform/ads/AdBackend.h"

namespace engine::ads {

std::shared_ptr<MainInterstitial> MainAdNetwork::CreateInterstitial(const std::string& unitId) {
  if (auto backend = backend_.lock()) backend->Record("main.CreateInterstitial(" + unitId + ")");
  return std::make_shared<MainInterstitial>(backend_, unitId);
}

}  // namespace engine::ads
