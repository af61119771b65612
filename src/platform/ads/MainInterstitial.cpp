/*
 * Takes one interstitial through load, ready check and show. It holds the backend weakly, so game
 * code may keep the object for longer than the backend lives: LoadAd then does nothing, and
 * IsLoaded and Show return false without a warning.
 */
#include "platform/ads/MainInterstitial.h"

#include "platform/ads/AdBackend.h"
#include "platform/core/Log.h"

namespace engine::ads {

MainInterstitial::MainInterstitial(std::weak_ptr<AdBackend> backend, std::string unitId)
    : backend_(std::move(backend)), unitId_(std::move(unitId)) {}

void MainInterstitial::LoadAd(const AdRequest&) {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("main.LoadInterstitial");
  // Handed over as a weak reference, which does not by itself keep this object alive.
  loaded_.Load(*backend, backend->fill.mainInterstitial.ready, weak_from_this());
}

bool MainInterstitial::IsLoaded() {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("main.IsInterstitialLoaded");
  return loaded_.ready();
}

bool MainInterstitial::Show() {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("main.ShowInterstitial");
  if (!loaded_.ready()) {
    Log::Warning("main ad network: interstitial " + unitId_ + " shown before it loaded");
    return false;
  }
  // Spent before it is presented, so a second Show without another load is refused.
  loaded_.SetReady(false);
  backend->presenter().Present(AdShow{AdProvider::Main, "interstitial", unitId_}, [](const AdShowOutcome&) {});
  return true;
}

}  // namespace engine::ads
