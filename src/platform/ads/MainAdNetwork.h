#pragma once

#include <memory>
#include <string>

#include "platform/ads/MainInterstitial.h"

namespace engine::ads {

class AdBackend;

// The main ad network: interstitials by unit id.
class MainAdNetwork {
 public:
  explicit MainAdNetwork(AdBackend& backend) : backend_(backend) {}

  // A new interstitial of `unitId`, not yet loading.
  std::shared_ptr<MainInterstitial> CreateInterstitial(const std::string& unitId);

 private:
  AdBackend& backend_;
};

}  // namespace engine::ads
