/*
 * Draws a developer column of buttons from a fixed table and calls the function paired with the
 * pressed one. The functions reach the ad hosts through their instances and the networks through
 * AddsCalling, and do nothing for a host or network set that is absent.
 */
#include "game/ads/ShowIndieAds.h"

#include <array>
#include <functional>

#include "game/ads/AdViewTest.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/InterstitialAdTest.h"
#include "game/ads/MainAdHost.h"
#include "game/ads/VideoAdHost.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/gui/IImmediateGui.h"

namespace game {

namespace {

void MainNetwork() {
  AddsCalling::Pannels_Banner();
  if (MainAdHost* host = MainAdHost::Instance()) host->showInterstitial();
}

void SocialInterstitial() {
  if (InterstitialAdTest* host = InterstitialAdTest::Instance()) host->ShowInterstitial();
}

void SocialRewarded() {
  if (InterstitialAdTest* host = InterstitialAdTest::Instance()) host->ShowRewarded();
}

void MediationRewarded() {
  engine::ads::AdNetworks* ads = AddsCalling::Networks();
  if (ads && ads->mediation().IsRewardedVideoAvailable()) ads->mediation().ShowRewardedVideo();
}

// Asks for a load whether or not an ad was ready, so a press that shows nothing still prepares a
// later one.
void MediationInterstitial() {
  engine::ads::AdNetworks* ads = AddsCalling::Networks();
  if (!ads) return;
  if (ads->mediation().IsInterstitialReady()) ads->mediation().ShowInterstitial();
  ads->mediation().LoadInterstitial();
}

void Banners() {
  if (MainAdHost* host = MainAdHost::Instance()) host->BannerTR();
  if (AdViewTest* view = AdViewTest::Instance()) view->ShowBannerBottom();
}

struct PanelButton {
  const char* label;
  void (*press)();
};

// The order here is the order on screen. Entries are plain function pointers, so a capturing
// lambda won't fit; ShowAd needs its wrapper because a pointer can't carry its default argument.
const std::array<PanelButton, 9> kButtons{{
    {"Main Interstitial", MainNetwork},
    {"Video", [] { VideoAdHost::ShowAd(); }},
    {"Social Interstitial", SocialInterstitial},
    {"Social Rewarded", SocialRewarded},
    {"Interstitial Network", [] { AddsCalling::ShowInterstitialNetworkAd(); }},
    {"Mediation Rewarded", MediationRewarded},
    {"Mediation Interstitial", MediationInterstitial},
    {"Banners", Banners},
    {"Extra Banner", AddsCalling::ShowExtraBanner},
}};

}  // namespace

// The index sets the height: entry 0 is at y 300, entry 8 at 300 + 150 * 8 = 1500.
void ShowIndieAds::OnGUI(engine::gui::IImmediateGui& gui) {
  for (std::size_t i = 0; i < kButtons.size(); ++i) {
    engine::gui::GuiRect rect{700, 300 + 150 * static_cast<float>(i), 500, 70};
    if (gui.Button(rect, kButtons[i].label)) kButtons[i].press();
  }
}

void ShowIndieAds::Register(engine::ComponentRegistry& registry) { registry.Add<ShowIndieAds>("ShowIndieAds"); }

}  // namespace game
