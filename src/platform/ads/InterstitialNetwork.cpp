#include "platform/ads/InterstitialNetwork.h"

#include <utility>

#include "platform/Log.h"
#include "platform/ads/AdBackend.h"

namespace engine::ads {

// Answers capture `this`: the network lives as long as the hub that delivers them.

void InterstitialNetwork::SetSdkKey(const std::string& key) {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("interstitial.SetSdkKey");
  sdkKey_ = key;
}

void InterstitialNetwork::Initialize() {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("interstitial.Initialize");
  if (sdkKey_.empty()) {
    Log::Warning("interstitial network: Initialize without an SDK key; it stays off");
    return;
  }
  initialized_ = true;
}

bool InterstitialNetwork::Usable(const char* call) const {
  if (initialized_) return true;
  Log::Warning(std::string("interstitial network: ") + call + " before Initialize");
  return false;
}

void InterstitialNetwork::Preload(AdBackend& backend) {
  int generation = ++preloadGeneration_;
  preloaded_ = false;
  bool ready = backend.fill.interstitialPreloaded.ready;
  backend.Later([this, generation, ready] {
    if (generation == preloadGeneration_) preloaded_ = ready;
  });
}

void InterstitialNetwork::PreloadInterstitial() {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("interstitial.PreloadInterstitial");
  if (Usable("PreloadInterstitial")) Preload(*backend);
}

bool InterstitialNetwork::HasPreloadedInterstitial() {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("interstitial.HasPreloadedInterstitial");
  return preloaded_;
}

bool InterstitialNetwork::ShowInterstitial() {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("interstitial.ShowInterstitial");
  if (!preloaded_) {
    Log::Warning("interstitial network: ShowInterstitial with nothing preloaded");
    return false;
  }
  backend->presenter().Present(AdShow{AdProvider::Interstitial, "interstitial", ""}, [](const AdShowOutcome&) {});
  Preload(*backend);
  return true;
}

void InterstitialNetwork::LoadIncentivisedInterstitial() {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("interstitial.LoadIncentivisedInterstitial");
  if (!Usable("LoadIncentivisedInterstitial")) return;
  int generation = ++incentivisedGeneration_;
  incentivised_ = false;
  bool ready = backend->fill.interstitialIncentivised.ready;
  backend->Later([this, generation, ready] {
    if (generation == incentivisedGeneration_) incentivised_ = ready;
  });
}

bool InterstitialNetwork::IsIncentivisedInterstitialReady() {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("interstitial.IsIncentivisedInterstitialReady");
  return incentivised_;
}

bool InterstitialNetwork::ShowIncentivisedInterstitial() {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("interstitial.ShowIncentivisedInterstitial");
  if (!incentivised_) {
    Log::Warning("interstitial network: ShowIncentivisedInterstitial with none ready");
    return false;
  }
  incentivised_ = false;
  backend->presenter().Present(AdShow{AdProvider::Interstitial, "incentivised interstitial", ""},
                               [](const AdShowOutcome&) {});
  return true;
}

void InterstitialNetwork::ShowBanner(BannerPosition position) {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("interstitial.ShowBanner(" + std::string(BannerPositionName(position)) + ")");
  if (!Usable("ShowBanner")) return;
  if (bannerId_) backend->presenter().HideBanner(std::exchange(bannerId_, 0));
  if (!backend->fill.interstitialBanner.ready) return;
  bannerId_ = backend->NextBannerId();
  backend->presenter().ShowBanner(AdBanner{bannerId_, AdProvider::Interstitial, position, 50, "", false}, [] {});
}

void InterstitialNetwork::HideBanner() {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("interstitial.HideBanner");
  if (bannerId_) backend->presenter().HideBanner(std::exchange(bannerId_, 0));
}

}  // namespace engine::ads
