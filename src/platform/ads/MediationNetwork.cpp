#include "platform/ads/MediationNetwork.h"

#include <utility>

#include "platform/Log.h"
#include "platform/ads/AdBackend.h"

namespace engine::ads {

// Answers capture `this`: the network lives as long as the hub that delivers them.

namespace {
constexpr unsigned kEveryUnit = 1 | 2 | 4 | 8;

const char* UnitName(MediationUnit unit) {
  switch (unit) {
    case MediationUnit::RewardedVideo: return "rewardedVideo";
    case MediationUnit::Interstitial: return "interstitial";
    case MediationUnit::Offerwall: return "offerwall";
    case MediationUnit::Banner: return "banner";
  }
  return "?";
}
}  // namespace

std::string_view MediationBannerSizeName(MediationBannerSize size) {
  switch (size) {
    case MediationBannerSize::Standard: return "standard";
    case MediationBannerSize::Large: return "large";
    case MediationBannerSize::Rectangle: return "rectangle";
    case MediationBannerSize::Smart: return "smart";
  }
  return "?";
}

void MediationNetwork::Init(const std::string& appKey) {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("mediation.Init(" + appKey + ")");
  appKey_ = appKey;
  units_ = kEveryUnit;
}

void MediationNetwork::Init(const std::string& appKey, std::initializer_list<MediationUnit> units) {
  auto backend = backend_.lock();
  if (!backend) return;
  std::string call = "mediation.Init(" + appKey;
  for (MediationUnit unit : units) {
    call += std::string(", ") + UnitName(unit);
    units_ |= static_cast<unsigned>(unit);
  }
  backend->Record(call + ")");
  appKey_ = appKey;
}

bool MediationNetwork::Usable(MediationUnit unit, const char* call) const {
  if (isInitialized(unit)) return true;
  Log::Warning(std::string("mediation network: ") + call + " before its unit is initialised");
  return false;
}

void MediationNetwork::LoadInterstitial() {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("mediation.LoadInterstitial");
  if (!Usable(MediationUnit::Interstitial, "LoadInterstitial")) return;
  int generation = ++interstitialGeneration_;
  bool ready = backend->fill.mediationInterstitial.ready;
  // A ready interstitial stays ready while the next one loads.
  backend->Later([this, generation, ready] {
    if (generation == interstitialGeneration_) interstitial_ = interstitial_ || ready;
  });
}

bool MediationNetwork::IsInterstitialReady() {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("mediation.IsInterstitialReady");
  return interstitial_;
}

bool MediationNetwork::ShowInterstitial() {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("mediation.ShowInterstitial");
  if (!interstitial_) {
    Log::Warning("mediation network: ShowInterstitial with none ready");
    return false;
  }
  interstitial_ = false;
  backend->presenter().Present(AdShow{AdProvider::Mediation, "interstitial", ""}, [](const AdShowOutcome&) {});
  return true;
}

bool MediationNetwork::IsRewardedVideoAvailable() {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("mediation.IsRewardedVideoAvailable");
  return isInitialized(MediationUnit::RewardedVideo) && backend->fill.mediationRewarded.ready;
}

bool MediationNetwork::ShowRewardedVideo() {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("mediation.ShowRewardedVideo");
  if (!isInitialized(MediationUnit::RewardedVideo) || !backend->fill.mediationRewarded.ready) {
    Log::Warning("mediation network: ShowRewardedVideo with none available");
    return false;
  }
  backend->presenter().Present(AdShow{AdProvider::Mediation, "rewarded video", ""}, [](const AdShowOutcome&) {});
  return true;
}

void MediationNetwork::LoadBanner(MediationBannerSize size, BannerPosition position) {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("mediation.LoadBanner(" + std::string(MediationBannerSizeName(size)) + ", " +
                  std::string(BannerPositionName(position)) + ")");
  if (!Usable(MediationUnit::Banner, "LoadBanner")) return;
  TakeBannerDown(*backend);
  banner_ = Banner::Loading;
  bannerPosition_ = position;
  displayWanted_ = false;
  int generation = ++bannerGeneration_;
  bool ready = backend->fill.mediationBanner.ready;
  backend->Later([this, generation, ready, weak = backend_] {
    if (generation != bannerGeneration_ || banner_ != Banner::Loading) return;
    banner_ = ready ? Banner::Loaded : Banner::Failed;
    if (auto alive = weak.lock(); alive && ready && displayWanted_) ShowLoadedBanner(*alive);
  });
}

void MediationNetwork::ShowLoadedBanner(AdBackend& backend) {
  if (bannerId_) return;
  bannerId_ = backend.NextBannerId();
  backend.presenter().ShowBanner(AdBanner{bannerId_, AdProvider::Mediation, bannerPosition_, 50, "", false}, [] {});
}

void MediationNetwork::TakeBannerDown(AdBackend& backend) {
  if (bannerId_) backend.presenter().HideBanner(std::exchange(bannerId_, 0));
}

void MediationNetwork::DisplayBanner() {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("mediation.DisplayBanner");
  displayWanted_ = true;
  if (banner_ == Banner::Loaded) ShowLoadedBanner(*backend);
}

void MediationNetwork::HideBanner() {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("mediation.HideBanner");
  displayWanted_ = false;
  TakeBannerDown(*backend);
}

void MediationNetwork::DestroyBanner() {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("mediation.DestroyBanner");
  displayWanted_ = false;
  banner_ = Banner::None;
  ++bannerGeneration_;
  TakeBannerDown(*backend);
}

}  // namespace engine::ads
