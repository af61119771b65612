/*
 * Runs the main network's interstitial chain and the banner calls on a single host that lives
 * across scenes. Start requests the first ad, and showInterstitial replaces it after each show, so
 * an ad object is used once. The banner entry points all go through Banner, which shares the "PAK"
 * flag with Hidee: 1 while a banner is up, 0 after hiding.
 */
#include "game/ads/MainAdHost.h"

#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/InterstitialAdTest.h"
#include "game/core/PrefKeys.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace game {

engine::Handle<MainAdHost> MainAdHost::instance;

void MainAdHost::Awake() {
  // Destroy only marks the object, so Start can still run on a second host; its destroyPending
  // test keeps that host from requesting an ad or resetting "PAK".
  if (MainAdHost* live = instance.Get(); live && live != this) {
    engine().Destroy(&sceneObject());
    return;
  }
  engine().DontDestroyOnLoad(&sceneObject());
  instance = engine::Handle<MainAdHost>(this);
}

void MainAdHost::Start() {
  if (sceneObject().destroyPending()) return;  // a second host on its way out
  RequestInterstitial();
  AddsCalling::WriteKey(keys::kPAK, 0);
}

void MainAdHost::RequestInterstitial() {
  engine::ads::AdNetworks* ads = AddsCalling::Networks();
  // Without the networks interstitial_ stays as it was, null on the first call, which is why
  // showInterstitial tests the pointer before asking IsLoaded.
  if (!ads) return;
  interstitial_ = ads->mainNetwork().CreateInterstitial(AddIds::MainInterstitialId);
  interstitial_->LoadAd(engine::ads::AdRequest{});
}

void MainAdHost::showInterstitial() {
  if (interstitial_ && interstitial_->IsLoaded()) {
    interstitial_->Show();
    RequestInterstitial();
    if (InterstitialAdTest* social = InterstitialAdTest::Instance()) social->LoadInterstitial();
  } else if (AddsCalling::ReadKey(keys::kPOP) == 1) {
    if (InterstitialAdTest* social = InterstitialAdTest::Instance()) social->ShowInterstitial();
  }
}

void MainAdHost::Banner() {
  if (AddsCalling::ReadKey(keys::kPAK) == 1) {
    // Hidee acts only while "PAK" is 1 and leaves it 0, so the flag goes 1, 0, 1 here before the
    // new banner is shown.
    Hidee();
    AddsCalling::WriteKey(keys::kPAK, 1);
  }
  AddsCalling::ShowExtraBanner();
  AddsCalling::WriteKey(keys::kPAK, 1);
}

void MainAdHost::BannerTL() { Banner(); }
void MainAdHost::BannerTR() { Banner(); }
void MainAdHost::BannerTC() { Banner(); }
// The panels' banner: the same as the others, so that "PAK" 1 always means a banner shows.
void MainAdHost::BannerBL() { Banner(); }
void MainAdHost::BannerBR() { Banner(); }
void MainAdHost::BannerBC() { Banner(); }

void MainAdHost::Hidee() {
  if (AddsCalling::ReadKey(keys::kPAK) != 1) return;
  if (engine::ads::AdNetworks* ads = AddsCalling::Networks()) {
    ads->mediation().HideBanner();
    ads->interstitialNetwork().HideBanner();
  }
  AddsCalling::hidebanners();
  AddsCalling::WriteKey(keys::kPAK, 0);
}

void MainAdHost::Register(engine::ComponentRegistry& registry) {
  registry.Add<MainAdHost>("MainAdHost")
      .Operation("showInterstitial", &MainAdHost::showInterstitial)
      .Operation("RequestInterstitial", &MainAdHost::RequestInterstitial)
      .Operation("BannerTL", &MainAdHost::BannerTL)
      .Operation("BannerTR", &MainAdHost::BannerTR)
      .Operation("BannerTC", &MainAdHost::BannerTC)
      .Operation("BannerBL", &MainAdHost::BannerBL)
      .Operation("BannerBR", &MainAdHost::BannerBR)
      .Operation("BannerBC", &MainAdHost::BannerBC)
      .Operation("Hidee", &MainAdHost::Hidee);
}

}  // namespace game
