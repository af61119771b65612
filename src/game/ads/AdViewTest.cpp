/*
 * Runs one social network banner at a time: a show request disposes the current view, creates the
 * next, wires its callbacks and loads it, and the banner appears only when onLoaded arrives. The
 * callbacks reach the component through a handle and the view through a weak pointer, so either
 * may be gone by then.
 */
#include "game/ads/AdViewTest.h"

#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/MainAdHost.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

engine::Handle<AdViewTest> AdViewTest::instance;

void AdViewTest::Start() { instance = engine::Handle<AdViewTest>(this); }

void AdViewTest::DisposeView(const std::shared_ptr<engine::ads::SocialBannerView>& view) {
  if (!view) return;
  view->Dispose();
  // A late callback of an older view must not drop its successor, hence the comparison. Called
  // with adView itself, the parameter refers to that member and is null after the reset.
  if (adView == view) adView.reset();
}

void AdViewTest::Dispose(engine::Handle<AdViewTest> host, const std::shared_ptr<engine::ads::SocialBannerView>& view) {
  if (AdViewTest* live = host.Get()) live->DisposeView(view);
  else if (view)
    view->Dispose();
}

void AdViewTest::ShowBannerTop() { ShowBanner(engine::ads::BannerPosition::Top, true); }

void AdViewTest::ShowBannerBottom() { ShowBanner(engine::ads::BannerPosition::Bottom, false); }

void AdViewTest::ShowBanner(engine::ads::BannerPosition position, bool fallBackOnFailure) {
  engine::ads::AdNetworks* ads = AddsCalling::Networks();
  if (!ads) return;
  DisposeView(adView);
  auto view = ads->social().CreateBanner(AddIds::SocialBannerId, engine::ads::SocialBannerView::kStandardHeight);
  adView = view;
  view->RegisterOn(sceneObject());
  engine::Handle<AdViewTest> self(this);
  // The view holds these callbacks, so a shared pointer captured in them would keep it alive
  // forever.
  std::weak_ptr<engine::ads::SocialBannerView> weak = view;
  view->onLoaded = [weak, position] {
    engine::Log::Info("Banner loaded.");
    if (auto shown = weak.lock()) shown->Show(position);
  };
  view->onFailed = [self, weak, fallBackOnFailure](const std::string&) {
    if (!fallBackOnFailure) return;
    // If the view is already gone, lock gives null and nothing is disposed, but the main host's
    // banner is still requested.
    Dispose(self, weak.lock());
    AddsCalling::Top_Banner();
  };
  view->onImpression = [] { engine::Log::Info("Banner logged impression."); };
  view->onClick = [self, weak] { Dispose(self, weak.lock()); };
  view->Load();
}

void AdViewTest::Hidee() {
  if (MainAdHost* host = MainAdHost::Instance()) host->Hidee();
  DisposeView(adView);
}

void AdViewTest::Register(engine::ComponentRegistry& registry) {
  registry.Add<AdViewTest>("AdViewTest")
      .Operation("ShowBannerTop", &AdViewTest::ShowBannerTop)
      .Operation("ShowBannerBottom", &AdViewTest::ShowBannerBottom)
      .Operation("Hidee", &AdViewTest::Hidee);
}

}  // namespace game
