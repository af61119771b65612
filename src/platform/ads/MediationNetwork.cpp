/*
 * Simulates a mediation network that is switched on unit by unit: Init sets bits in units_, and
 * loads and rewarded videos test their bit first. An interstitial goes from load to ready flag to
 * show, while a rewarded video has no load and is looked up in the fill at each call. The banner
 * is a small state machine: LoadBanner starts it, the load's answer settles it, and DisplayBanner
 * and HideBanner say whether it is wanted on the screen, before or after that answer.
 */
#include "platform/ads/MediationNetwork.h"

#include <utility>

#include "platform/ads/AdBackend.h"
#include "platform/core/Log.h"

namespace engine::ads {

// Answers capture `this`: the network lives as long as the hub that delivers them.

namespace {
// The MediationUnit bits together, 15. A unit added to the enum needs its bit here as well, or the
// Init without a list would leave it off.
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
  backend_.Record("mediation.Init(" + appKey + ")");
  units_ = kEveryUnit;
}

void MediationNetwork::Init(const std::string& appKey, std::initializer_list<MediationUnit> units) {
  std::string call = "mediation.Init(" + appKey;
  for (MediationUnit unit : units) {
    call += std::string(", ") + UnitName(unit);
    // Adds to the units that are already on: Init with RewardedVideo (1) and later with Banner (8)
    // leaves units_ at 9.
    units_ |= static_cast<unsigned>(unit);
  }
  backend_.Record(call + ")");
}

bool MediationNetwork::Usable(MediationUnit unit, const char* call) const {
  if (isInitialized(unit)) return true;
  Log::Warning(std::string("mediation network: ") + call + " before its unit is initialised");
  return false;
}

void MediationNetwork::LoadInterstitial() {
  backend_.Record("mediation.LoadInterstitial");
  if (!Usable(MediationUnit::Interstitial, "LoadInterstitial")) return;
  // Read now and captured by value, so a change of the fill before the answer does not affect this
  // load.
  bool ready = backend_.fill.mediationInterstitial.ready;
  // A ready interstitial stays ready while the next one loads.
  interstitial_.Begin(backend_, [this, ready] {
    if (ready) interstitial_.SetReady(true);
  });
}

bool MediationNetwork::IsInterstitialReady() {
  backend_.Record("mediation.IsInterstitialReady");
  return interstitial_.ready();
}

bool MediationNetwork::ShowInterstitial() {
  backend_.Record("mediation.ShowInterstitial");
  if (!interstitial_.ready()) {
    Log::Warning("mediation network: ShowInterstitial with none ready");
    return false;
  }
  interstitial_.SetReady(false);
  backend_.presenter().Present(AdShow{AdProvider::Mediation, "interstitial", ""}, [](const AdShowOutcome&) {});
  return true;
}

bool MediationNetwork::IsRewardedVideoAvailable() {
  backend_.Record("mediation.IsRewardedVideoAvailable");
  return isInitialized(MediationUnit::RewardedVideo) && backend_.fill.mediationRewarded.ready;
}

bool MediationNetwork::ShowRewardedVideo() {
  backend_.Record("mediation.ShowRewardedVideo");
  // Repeats the test of IsRewardedVideoAvailable, as calling that would add a second entry to the
  // record. Showing uses nothing up: the next video is available as long as the fill says so.
  if (!isInitialized(MediationUnit::RewardedVideo) || !backend_.fill.mediationRewarded.ready) {
    Log::Warning("mediation network: ShowRewardedVideo with none available");
    return false;
  }
  backend_.presenter().Present(AdShow{AdProvider::Mediation, "rewarded video", ""}, [](const AdShowOutcome&) {});
  return true;
}

void MediationNetwork::LoadBanner(MediationBannerSize size, BannerPosition position) {
  backend_.Record("mediation.LoadBanner(" + std::string(MediationBannerSizeName(size)) + ", " +
                  std::string(BannerPositionName(position)) + ")");
  if (!Usable(MediationUnit::Banner, "LoadBanner")) return;
  // A new load replaces the old banner at once, even if the load then fails. It also forgets an
  // earlier DisplayBanner, so the new banner needs its own.
  TakeBannerDown();
  banner_ = Banner::Loading;
  bannerPosition_ = position;
  displayWanted_ = false;
  bool ready = backend_.fill.mediationBanner.ready;
  bannerLoad_.Begin(backend_, [this, ready] {
    // Only a banner that is still loading may be settled; after DestroyBanner the state is None
    // and the answer is ignored.
    if (banner_ != Banner::Loading) return;
    banner_ = ready ? Banner::Loaded : Banner::Failed;
    if (ready && displayWanted_) ShowLoadedBanner();
  });
}

void MediationNetwork::ShowLoadedBanner() {
  // A strip is already up, so a repeated DisplayBanner does not present a second one.
  if (bannerId_) return;
  bannerId_ = backend_.NextBannerId();
  backend_.presenter().ShowBanner(AdBanner{bannerId_, AdProvider::Mediation, bannerPosition_, 50, "", false}, [] {});
}

void MediationNetwork::TakeBannerDown() {
  if (bannerId_) backend_.presenter().HideBanner(std::exchange(bannerId_, 0));
}

void MediationNetwork::DisplayBanner() {
  backend_.Record("mediation.DisplayBanner");
  displayWanted_ = true;
  // While the banner loads, only the wish is kept, and the load's answer shows it. After a failed
  // load nothing shows until another LoadBanner and DisplayBanner.
  if (banner_ == Banner::Loaded) ShowLoadedBanner();
}

void MediationNetwork::HideBanner() {
  backend_.Record("mediation.HideBanner");
  // The loaded state is kept, so DisplayBanner can bring the banner back without a new load. A
  // banner hidden while it loads stays off the screen when its answer comes.
  displayWanted_ = false;
  TakeBannerDown();
}

void MediationNetwork::DestroyBanner() {
  backend_.Record("mediation.DestroyBanner");
  displayWanted_ = false;
  banner_ = Banner::None;
  bannerLoad_.Cancel();
  TakeBannerDown();
}

}  // namespace engine::ads
