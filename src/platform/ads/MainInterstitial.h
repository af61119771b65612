#pragma once

#include <memory>
#include <string>

#include "platform/ads/AdLoad.h"

namespace engine::ads {

class AdBackend;

// The ad request of the main network: a plain one, with no targeting.
struct AdRequest {};

// One interstitial of the main ad network, made by MainAdNetwork::CreateInterstitial. It loads one
// ad and shows it once; a new interstitial object is made for the next ad.
class MainInterstitial : public std::enable_shared_from_this<MainInterstitial> {
 public:
  MainInterstitial(std::weak_ptr<AdBackend> backend, std::string unitId);
  MainInterstitial(const MainInterstitial&) = delete;
  MainInterstitial& operator=(const MainInterstitial&) = delete;

  // Asks for an ad; it is loaded from the start of the next frame, if the fill has one.
  void LoadAd(const AdRequest& request);
  bool IsLoaded();
  // Shows the loaded ad; false (and a warning) when none is loaded.
  bool Show();

 private:
  std::weak_ptr<AdBackend> backend_;
  std::string unitId_;
  AdLoad loaded_;
};

}  // namespace engine::ads
