#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "game/ads/AdViewTest.h"
#include "game/ads/AddIds.h"
#include "game/ads/Adds.h"
#include "game/ads/InterstitialAdTest.h"
#include "game/ads/MainAdHost.h"
#include "game/ads/VideoAdHost.h"
#include "game/core/PrefKeys.h"
#include "platform/ads/AdNetworks.h"
#include "platform/ads/IAdPresenter.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

namespace gametest {

using Calls = std::vector<std::string>;

// Joins lists of calls: Join({a, b}, kReloadSocial).
inline Calls Join(std::initializer_list<Calls> parts) {
  Calls all;
  for (const Calls& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// The calls of the steps that recur in the chains, with the fixture's ids.
inline const Calls kRequestMain = {"main.CreateInterstitial(main-unit)", "main.LoadInterstitial"};
inline const Calls kReloadSocial = {"social.CreateInterstitial(interstitial-id)", "social.RegisterInterstitial",
                                    "social.LoadInterstitial"};
inline const Calls kLoadRewarded = {"social.CreateRewardedVideo(rewarded-id)", "social.RegisterRewardedVideo",
                                    "social.LoadRewardedVideo"};
// The banner refresh after an interstitial request, with no banner showing ("PAK" 0, no view).
inline const Calls kBannerRefresh = {"social.CreateBanner(banner-id, 50)", "social.RegisterBanner",
                                     "social.LoadBanner"};
// The main host's Hidee with "PAK" 1: its own hides, then hidebanners.
inline const Calls kHideEveryBanner = {"mediation.HideBanner", "interstitial.HideBanner", "mediation.DestroyBanner",
                                       "mediation.HideBanner", "interstitial.HideBanner"};

// A front end whose screen fails: the show throws back into the routing.
class BrokenPresenter : public engine::ads::IAdPresenter {
 public:
  void Present(const engine::ads::AdShow&, std::function<void(const engine::ads::AdShowOutcome&)>) override {
    throw std::runtime_error("no screen");
  }
  void ShowBanner(const engine::ads::AdBanner&, std::function<void()>) override {}
  void HideBanner(int) override {}
};

// The ad bootstrap and the network hosts as content places them, over the simulated networks:
//   Bootstrap: Adds, MainAdHost; children Ban (Area, OwnBanner) and Big (Area, Promotion/Frame/Offer)
//   Hosts:     InterstitialAdTest, AdViewTest, VideoAdHost
// The ids are short stand-ins; URLs open into a recording launcher.
class AdsTest : public GameTest {
 protected:
  AdsTest() {
    game::AddIds::MainInterstitialId = "main-unit";
    game::AddIds::VideoGameId = "1234567";
    game::AddIds::SocialBannerId = "banner-id";
    game::AddIds::SocialInterstitialId = "interstitial-id";
    game::AddIds::SocialRewardedId = "rewarded-id";
    game::AddIds::Appkey = "0000abcd";
    game::AddIds::MoreGamesURL = "https://example.com/more";
    game::AddIds::InterstitialSdkKey = "sdk-key";
    game::AddIds::GooglePlayDetailsURL = "https://play.example/details?id={package}";
    game::AddIds::AmazonDetailsURL = "https://amazon.example/dl?p={package}";
    engine.application().SetUrlLauncher(&urls);
    engine.application().identifier = "com.example.checkpoint";
  }

  engine::SceneObject& Under(engine::SceneObject& parent, const std::string& name, bool active = true) {
    engine::SceneObject* child = engine.Adopt(std::make_unique<engine::SceneObject>(engine, name), &parent);
    child->SetActive(active);
    return *child;
  }

  // Stages the bootstrap (with the own banner and promotion) and returns its Adds.
  game::Adds& StageBootstrap(const std::string& name = "Bootstrap") {
    engine::SceneObject& root = Make(name);
    auto* adds = root.AddComponent<game::Adds>();
    root.AddComponent<game::MainAdHost>();
    engine::SceneObject& ban = Under(root, "Ban");
    Under(ban, "Area");
    Under(ban, "OwnBanner", false);
    engine::SceneObject& big = Under(root, "Big");
    Under(big, "Area");
    engine::SceneObject& promotion = Under(big, "Promotion", false);
    Under(Under(promotion, "Frame"), "Offer", false);
    return *adds;
  }
  void StageHosts() {
    engine::SceneObject& hosts = Make("Hosts");
    hosts.AddComponent<game::InterstitialAdTest>();
    hosts.AddComponent<game::AdViewTest>();
    hosts.AddComponent<game::VideoAdHost>();
  }
  // Both, started, with every start-up load answered; the record and the log start empty.
  void StartAds() {
    StageBootstrap();
    StageHosts();
    LoadStaged();
    Frames(2);
    ads.ClearCalls();
    log.Clear();
  }

  void SetKeys(int amazonAds, int showAds, int pop) {
    prefs.SetInt(game::keys::kAmazonAds, amazonAds);
    prefs.SetInt(game::keys::kShowAds, showAds);
    prefs.SetInt(game::keys::kPOP, pop);
  }
  bool Active(const std::string& path) const {
    engine::SceneObject* object = engine.Find(path);
    return object && object->activeInHierarchy();
  }
  bool OwnBannerShows() const { return Active("Bootstrap/Ban/OwnBanner"); }
  bool OwnPromotionShows() const {
    return Active("Bootstrap/Big/Promotion") && Active("Bootstrap/Big/Promotion/Frame/Offer");
  }
  // Every log line that contains one of `needles`, for asserting an order.
  Calls LinesWith(std::initializer_list<const char*> needles) const {
    Calls out;
    for (const std::string& line : log.Lines())
      for (const char* needle : needles)
        if (line.find(needle) != std::string::npos) {
          out.push_back(line);
          break;
        }
    return out;
  }

  engine::ads::AdNetworks ads{engine};
  engine::RecordingUrlLauncher urls;
  engine::LogCapture log;
};

}  // namespace gametest
