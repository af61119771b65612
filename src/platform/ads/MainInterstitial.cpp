/*
 * Loads an interstitial through the ad backend and hands it to the backend's presenter. LoadAd
 * reads the fill at once but sets the loaded flag in a callback queued with Later; Show uses that
 * flag up. Once the backend is gone, loading does nothing and the other calls return false.
 */
#include "platform/ads/MainInterstitial.h"

#include "platform/Log.h"
#include "platform/ads/AdBackend.h"

namespace engine::ads {

MainInterstitial::MainInterstitial(std::weak_ptr<AdBackend> backend, std::string unitId)
    : backend_(std::move(backend)), unitId_(std::move(unitId)) {}

void MainInterstitial::LoadAd(const AdRequest&) {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("main.LoadInterstitial");
  // With two loads in flight the callbacks carry 1 and 2, and the one carrying 1 no longer
  // matches.
  int generation = ++generation_;
  loaded_ = false;
  bool ready = backend->fill.mainInterstitial.ready;
  backend->Later([self = weak_from_this(), generation, ready] {
    auto ad = self.lock();
    if (ad && ad->generation_ == generation) ad->loaded_ = ready;
  });
}

bool MainInterstitial::IsLoaded() {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("main.IsInterstitialLoaded");
  return loaded_;
}

bool MainInterstitial::Show() {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("main.ShowInterstitial");
  if (!loaded_) {
    Log::Warning("main ad network: interstitial " + unitId_ + " shown before it loaded");
    return false;
  }
  loaded_ = false;
  backend->presenter().Present(AdShow{AdProvider::Main, "interstitial", unitId_}, [](const AdShowOutcome&) {});
  return true;
}

}  // namespace engine::ads
