/*
 * Routes each ad or store request to a network by the stored keys, read afresh on every call, so a
 * changed key takes effect at the next request. The class keeps no state of its own: engine,
 * networks and host components are looked up each time, and a null result skips that step.
 * Requests under AmazonAds go through ShowInterstitialNetworkAd and end at the game's own
 * promotion.
 */
#include "game/ads/AddsCalling.h"

#include <string>

#include "game/ads/AdViewTest.h"
#include "game/ads/AddIds.h"
#include "game/ads/InterstitialAdTest.h"
#include "game/ads/MainAdHost.h"
#include "game/ads/VideoAdHost.h"
#include "game/core/PrefKeys.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"

namespace game {

namespace {
constexpr const char* kPackagePlaceholder = "{package}";
}  // namespace

engine::ads::AdNetworks* AddsCalling::Networks() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine::ads::AdNetworks::For(*engine) : nullptr;
}

int AddsCalling::ReadKey(const char* key) {
  engine::Engine* engine = engine::Engine::Current();
  // Without a running engine a key reads as 0, which leads callers into their non-Amazon branch.
  return engine ? engine->prefs().GetInt(key) : 0;
}

void AddsCalling::WriteKey(const char* key, int value) {
  if (engine::Engine* engine = engine::Engine::Current()) engine->prefs().SetInt(key, value);
}

void AddsCalling::Show_Ads() {
  if (ReadKey(keys::kAmazonAds) != 0) {
    // Any non-zero AmazonAds lands here and Show_Ads is not read. Otherwise a Show_Ads value other
    // than 0 or 1 shows no full-screen ad, yet the banner below is still refreshed.
    Amazon_Show_Ads();
  } else if (int source = ReadKey(keys::kShowAds); source == 0) {
    VideoAdHost::ShowAd("video");
  } else if (source == 1) {
    if (MainAdHost* host = MainAdHost::Instance()) host->showInterstitial();
  }
  if (AdViewTest* view = AdViewTest::Instance()) {
    // Hidee also takes down the main host's banner, which ShowBannerTop alone would leave under
    // the new one.
    view->Hidee();
    view->ShowBannerTop();
  }
}

void AddsCalling::Show_Rewarded_Ads() {
  if (ReadKey(keys::kAmazonAds) != 0) {
    Amazon_Show_Rewarded_Ads();
    return;
  }
  if (InterstitialAdTest* host = InterstitialAdTest::Instance()) host->ShowRewarded();
}

bool AddsCalling::ShowInterstitialNetworkAd() {
  engine::ads::AdNetworks* ads = Networks();
  if (!ads) return false;
  engine::ads::InterstitialNetwork& network = ads->interstitialNetwork();
  if (network.IsIncentivisedInterstitialReady()) {
    network.ShowIncentivisedInterstitial();
    // The next one is requested right after the show so that a later call can find it ready; the
    // preloaded branch below requests nothing.
    network.LoadIncentivisedInterstitial();
    return true;
  }
  if (network.HasPreloadedInterstitial()) {
    network.ShowInterstitial();
    return true;
  }
  return false;
}

void AddsCalling::Amazon_Show_Ads() {
  if (!ShowInterstitialNetworkAd()) ShowOwnPromotion();
}

void AddsCalling::Amazon_Show_Rewarded_Ads() { Amazon_Show_Ads(); }

void AddsCalling::Top_Banner() {
  if (MainAdHost* host = MainAdHost::Instance()) host->BannerTC();
}

void AddsCalling::Pannels_Banner() {
  if (ReadKey(keys::kPOP) != 1) return;
  if (MainAdHost* host = MainAdHost::Instance()) host->BannerBL();
}

void AddsCalling::Remove_Banner() {
  if (AdViewTest* view = AdViewTest::Instance()) view->Hidee();
}

void AddsCalling::hidebanners() {
  if (engine::ads::AdNetworks* ads = Networks()) {
    ads->mediation().DestroyBanner();
    ads->mediation().HideBanner();
    ads->interstitialNetwork().HideBanner();
  }
  SetOwnBanner(false);
}

void AddsCalling::ShowExtraBanner() {
  engine::ads::AdNetworks* ads = Networks();
  // The interstitial network's flag is tested first, so it wins when both keys hold 1. The own
  // banner appears only when neither key is 1; a chosen network that is absent is not replaced by
  // it.
  if (ReadKey(keys::kInterstitialBanner) == 1) {
    if (ads) ads->interstitialNetwork().ShowBanner(engine::ads::BannerPosition::TopCenter);
  } else if (ReadKey(keys::kMediationBanner) == 1) {
    if (ads) {
      // The previous banner is destroyed before the new one loads, so repeated calls do not pile
      // banners up.
      ads->mediation().DestroyBanner();
      ads->mediation().LoadBanner(engine::ads::MediationBannerSize::Standard, engine::ads::BannerPosition::Top);
      ads->mediation().DisplayBanner();
    }
  } else {
    SetOwnBanner(true);
  }
}

bool AddsCalling::Show_Rating() {
  engine::Engine* engine = engine::Engine::Current();
  if (!engine) return false;
  std::string address = ReadKey(keys::kAmazonAds) == 1 ? AddIds::AmazonDetailsURL : AddIds::GooglePlayDetailsURL;
  const std::string& package = engine->application().identifier;
  // The search resumes behind the inserted text, so an identifier that itself held the placeholder
  // could not loop forever. With "x?id={package}" and "com.a.b" the match is at 5, the result is
  // "x?id=com.a.b", and the next search starts at 12, its end.
  for (auto at = address.find(kPackagePlaceholder); at != std::string::npos;
       at = address.find(kPackagePlaceholder, at + package.size()))
    address.replace(at, std::char_traits<char>::length(kPackagePlaceholder), package);
  return engine->application().OpenUrl(address);
}

bool AddsCalling::More_Games() {
  if (ReadKey(keys::kAmazonAds) != 0) return Show_Rating();
  engine::Engine* engine = engine::Engine::Current();
  return engine && engine->application().OpenUrl(AddIds::MoreGamesURL);
}

void AddsCalling::ShowOwnPromotion() {
  engine::Engine* engine = engine::Engine::Current();
  engine::SceneObject* big = engine ? engine->Find("Big") : nullptr;
  engine::SceneObject* promotion = big ? big->child(1) : nullptr;
  if (!promotion) return;
  promotion->SetActive(true);
  engine::SceneObject* frame = promotion->child(0);
  // The frame between the two objects is not switched here, so its own active state still decides
  // whether the inner one shows.
  if (engine::SceneObject* inner = frame ? frame->child(0) : nullptr) inner->SetActive(true);
}

void AddsCalling::SetOwnBanner(bool visible) {
  engine::Engine* engine = engine::Engine::Current();
  engine::SceneObject* ban = engine ? engine->Find("Ban") : nullptr;
  // The banner is found by position, so reordering the children of "Ban" changes what is switched.
  if (engine::SceneObject* banner = ban ? ban->child(1) : nullptr) banner->SetActive(visible);
}

}  // namespace game
