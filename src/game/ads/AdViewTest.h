#pragma once

#include <memory>

#include "platform/ads/AdTypes.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
}
namespace engine::ads {
class SocialBannerView;
}

namespace game {

// The social network's banner view, for the scene it is in.
class AdViewTest : public engine::Component {
 public:
  static engine::Handle<AdViewTest> instance;
  static AdViewTest* Instance() { return instance.Get(); }

  std::shared_ptr<engine::ads::SocialBannerView> adView;

  // A new standard banner of AddIds::SocialBannerId at the top, shown once it loads; if it fails,
  // the main host's top banner (Top_Banner) takes its place.
  void ShowBannerTop();
  // The same at the bottom, with nothing in its place on failure.
  void ShowBannerBottom();
  // The main host's Hidee, then the banner view goes.
  void Hidee();

  void Start() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void ShowBanner(engine::ads::BannerPosition position, bool fallBackOnFailure);
  void DisposeView(const std::shared_ptr<engine::ads::SocialBannerView>& view);
  // For notifications, which may outlive the component.
  static void Dispose(engine::Handle<AdViewTest> host, const std::shared_ptr<engine::ads::SocialBannerView>& view);
};

}  // namespace game
