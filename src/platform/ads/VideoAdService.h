#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace engine::ads {

class AdBackend;

// The video ad service: ads by zone, after initialisation with a game id. The service fetches its
// ads by itself, so a zone is ready whenever the service is initialised and the fill has an ad.
class VideoAdService {
 public:
  using Finished = std::function<void(AdResult)>;

  explicit VideoAdService(AdBackend& backend) : backend_(backend) {}

  void Initialize(const std::string& gameId);
  bool isInitialized() const { return initialized_; }

  // No zone: the service's default zone.
  bool IsReady(const std::optional<std::string>& zone = std::nullopt);
  // Shows an ad of the zone; `finished` gets its result at the start of the frame after the ad
  // closed, or Failed at the start of the next frame when no ad was ready.
  void Show(const std::optional<std::string>& zone, Finished finished);

 private:
  bool Ready() const;
  AdBackend& backend_;
  bool initialized_ = false;
};

}  // namespace engine::ads
