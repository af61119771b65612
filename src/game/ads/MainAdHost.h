#pragma once

#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
}
namespace engine::ads {
class MainInterstitial;
}

namespace game {

// The main ad network's interstitial, and the banner requests. One lives for the whole run: the
// first keeps its object across scene loads, and any later one destroys its own object at once.
class MainAdHost : public engine::Component {
 public:
  static engine::Handle<MainAdHost> instance;
  static MainAdHost* Instance() { return instance.Get(); }

  // The main-network chain: its interstitial if loaded (then the next is requested and the social
  // interstitial reloads), else, with "POP" 1, the social interstitial chain.
  void showInterstitial();
  // A new interstitial of AddIds::MainInterstitialId, loaded with a plain request.
  void RequestInterstitial();
  // The banner requests; the position in the name changes nothing. Each hides what shows
  // ("PAK" 1), shows the extra banner and writes "PAK" = 1.
  void BannerTL();
  void BannerTR();
  void BannerTC();
  void BannerBL();
  void BannerBR();
  void BannerBC();
  // With "PAK" 1: every banner off, then "PAK" = 0.
  void Hidee();

  void Awake() override;
  void Start() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void Banner();
  std::shared_ptr<engine::ads::MainInterstitial> interstitial_;
};

}  // namespace game
