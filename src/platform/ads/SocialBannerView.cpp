/*
 * Takes one banner view through load, show and disposal, and passes on what happens to the game's
 * handlers. A load's answer sets the ready flag and calls onLoaded or onFailed; Show gives the
 * presenter a strip and queues onImpression, and each tap queues onClick. These steps ask
 * Listening when they run, not when they are queued, so a disposal or the loss of the owner in
 * between silences them.
 */
#include "platform/ads/SocialBannerView.h"

#include "platform/ads/AdBackend.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine::ads {

SocialBannerView::SocialBannerView(std::weak_ptr<AdBackend> backend, std::string placementId, int height)
    : backend_(std::move(backend)), placementId_(std::move(placementId)), height_(height) {}

SocialBannerView::~SocialBannerView() {
  // The backend may be gone before the view, and then there is no presenter left to tell.
  if (auto backend = backend_.lock()) Hide(*backend);
}

// A view that was never registered depends on no object, so only Dispose silences it.
bool SocialBannerView::Listening() const { return !disposed_ && (!registered_ || owner_.Alive()); }

void SocialBannerView::Hide(AdBackend& backend) {
  if (!bannerId_) return;
  int id = bannerId_;
  // Cleared before the presenter is called, so a repeated Hide returns early.
  bannerId_ = 0;
  backend.presenter().HideBanner(id);
}

void SocialBannerView::RegisterOn(SceneObject& object) {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("social.RegisterBanner");
  owner_ = Handle<SceneObject>(&object);
  registered_ = true;
}

void SocialBannerView::Load() {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("social.LoadBanner");
  if (disposed_) {
    Log::Warning("social ad network: a disposed banner of " + placementId_ + " cannot load");
    return;
  }
  // A strip on the screen stays there during a reload, but Show is refused until the new answer
  // sets the flag.
  loaded_.SetReady(false);
  AdUnitFill fill = backend->fill.socialBanner;
  loaded_.Begin(*backend, weak_from_this(), [fill](SocialBannerView& view, AdLoad& loaded) {
    if (!view.Listening()) return;
    loaded.SetReady(fill.ready);
    // At most one of the two copies is set. Calling a copy lets a handler replace the view's own
    // onLoaded or onFailed while it runs.
    auto onLoaded = fill.ready ? view.onLoaded : nullptr;
    auto failed = fill.ready ? nullptr : view.onFailed;
    if (onLoaded) onLoaded();
    if (failed) failed(fill.error);
  });
}

bool SocialBannerView::Show(BannerPosition position) {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("social.ShowBanner(" + std::string(BannerPositionName(position)) + ")");
  if (!loaded_.ready() || disposed_) {
    Log::Warning("social ad network: banner " + placementId_ + " shown before it loaded");
    return false;
  }
  // The ready flag is not cleared, so one load serves many shows; each puts up a strip with a new
  // id and queues another impression.
  Hide(*backend);
  // Holds the view weakly, so a queued notification or the presenter's callback does not keep a
  // dropped view, and its strip, alive. The handler is looked up when the notification runs, so
  // one assigned after Show still counts.
  auto notify = [self = weak_from_this()](std::function<void()> SocialBannerView::*which) {
    return [self, which] {
      auto view = self.lock();
      if (!view || !view->Listening()) return;
      auto handler = (*view).*which;
      if (handler) handler();
    };
  };
  backend->Later(notify(&SocialBannerView::onImpression));
  bannerId_ = backend->NextBannerId();
  AdBanner banner{bannerId_, AdProvider::Social, position, height_, placementId_, backend->fill.socialClick};
  std::weak_ptr<AdBackend> weak = backend;
  backend->presenter().ShowBanner(banner, [weak, click = notify(&SocialBannerView::onClick)] {
    if (auto alive = weak.lock()) alive->Later(click);
  });
  return true;
}

void SocialBannerView::Dispose() {
  auto backend = backend_.lock();
  // Set even when the backend is gone, so the view counts as disposed either way.
  disposed_ = true;
  loaded_.SetReady(false);
  if (!backend) return;
  backend->Record("social.DisposeBanner");
  Hide(*backend);
}

}  // namespace engine::ads
