/*
 * Simulates a network with two full-screen ads and one banner on top of the shared backend. Calls
 * are recorded there before they are checked, so refused calls are in the record too, and what
 * passes goes to the backend's presenter. A non-empty key must be set before Initialize, and
 * Initialize must come before loads and banners. The outcome callbacks are empty, so nothing here
 * depends on how or when an ad closes.
 */
#include "platform/ads/InterstitialNetwork.h"

#include <utility>

#include "platform/ads/AdBackend.h"
#include "platform/core/Log.h"

namespace engine::ads {

// Answers capture `this`: the network lives as long as the hub that delivers them.

void InterstitialNetwork::SetSdkKey(const std::string& key) {
  backend_.Record("interstitial.SetSdkKey");
  sdkKey_ = key;
}

void InterstitialNetwork::Initialize() {
  backend_.Record("interstitial.Initialize");
  // The key is tested only here: setting one after a refused Initialize changes nothing until
  // Initialize is called again.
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

// Has no Usable check of its own: PreloadInterstitial makes it, and ShowInterstitial gets here
// only with an ad from an earlier preload.
void InterstitialNetwork::Preload() { preloaded_.Load(backend_, backend_.fill.interstitialPreloaded.ready); }

void InterstitialNetwork::PreloadInterstitial() {
  backend_.Record("interstitial.PreloadInterstitial");
  if (Usable("PreloadInterstitial")) Preload();
}

bool InterstitialNetwork::HasPreloadedInterstitial() {
  backend_.Record("interstitial.HasPreloadedInterstitial");
  return preloaded_.ready();
}

bool InterstitialNetwork::ShowInterstitial() {
  backend_.Record("interstitial.ShowInterstitial");
  if (!preloaded_.ready()) {
    Log::Warning("interstitial network: ShowInterstitial with nothing preloaded");
    return false;
  }
  backend_.presenter().Present(AdShow{AdProvider::Interstitial, "interstitial", ""}, [](const AdShowOutcome&) {});
  // Runs as soon as Present returns, which may be before the player has closed the ad.
  Preload();
  return true;
}

void InterstitialNetwork::LoadIncentivisedInterstitial() {
  backend_.Record("interstitial.LoadIncentivisedInterstitial");
  if (!Usable("LoadIncentivisedInterstitial")) return;
  incentivised_.Load(backend_, backend_.fill.interstitialIncentivised.ready);
}

bool InterstitialNetwork::IsIncentivisedInterstitialReady() {
  backend_.Record("interstitial.IsIncentivisedInterstitialReady");
  return incentivised_.ready();
}

bool InterstitialNetwork::ShowIncentivisedInterstitial() {
  backend_.Record("interstitial.ShowIncentivisedInterstitial");
  if (!incentivised_.ready()) {
    Log::Warning("interstitial network: ShowIncentivisedInterstitial with none ready");
    return false;
  }
  // Spent before it is presented, so one load gives one show.
  incentivised_.SetReady(false);
  backend_.presenter().Present(AdShow{AdProvider::Interstitial, "incentivised interstitial", ""},
                               [](const AdShowOutcome&) {});
  return true;
}

void InterstitialNetwork::ShowBanner(BannerPosition position) {
  backend_.Record("interstitial.ShowBanner(" + std::string(BannerPositionName(position)) + ")");
  if (!Usable("ShowBanner")) return;
  // The old strip goes before the fill is asked, so a call that finds no banner in the fill leaves
  // none on the screen. A bannerId_ of 0 means that none shows; exchange sets it before the
  // presenter is called, so the same strip is not hidden twice.
  if (bannerId_) backend_.presenter().HideBanner(std::exchange(bannerId_, 0));
  if (!backend_.fill.interstitialBanner.ready) return;
  bannerId_ = backend_.NextBannerId();
  backend_.presenter().ShowBanner(AdBanner{bannerId_, AdProvider::Interstitial, position, 50, "", false}, [] {});
}

void InterstitialNetwork::HideBanner() {
  backend_.Record("interstitial.HideBanner");
  if (bannerId_) backend_.presenter().HideBanner(std::exchange(bannerId_, 0));
}

}  // namespace engine::ads
