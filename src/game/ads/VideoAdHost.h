#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The video ad service: it initialises the service before its first frame; the video chain is
// class-wide.
class VideoAdHost : public engine::Component {
 public:
  // The video chain: the zone's ad if ready (no zone: the service's default zone), else, with
  // "POP" 1, the mediation rewarded video, the interstitial network's ads or the own promotion;
  // then the social interstitial reloads.
  static void ShowAd(const std::optional<std::string>& zone = std::nullopt);

  void Start() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
