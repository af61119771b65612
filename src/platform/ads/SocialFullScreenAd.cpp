/*
 * Takes one interstitial or rewarded video through load, show and disposal; the kind picks the
 * fill entry, the recorded names and the ad's format. A load's answer sets the ready flag and
 * calls onLoaded or onFailed. Show spends that flag, queues onImpression and hands the ad to the
 * presenter, whose answer may queue onClick. Handlers run only if Listening still holds when their
 * turn comes.
 */
#include "platform/ads/SocialFullScreenAd.h"

#include "platform/ads/AdBackend.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace engine::ads {

namespace {
const char* KindName(SocialFullScreenAd::Kind kind) {
  return kind == SocialFullScreenAd::Kind::Interstitial ? "Interstitial" : "RewardedVideo";
}
}  // namespace

SocialFullScreenAd::SocialFullScreenAd(std::weak_ptr<AdBackend> backend, Kind kind, std::string placementId)
    : backend_(std::move(backend)), kind_(kind), placementId_(std::move(placementId)) {}

// Joins verb and kind into the recorded name: "Show" on a rewarded video gives
// "social.ShowRewardedVideo".
void SocialFullScreenAd::Record(AdBackend& backend, const char* verb) const {
  backend.Record(std::string("social.") + verb + KindName(kind_));
}

// The owner counts only after RegisterOn; an ad that was never registered is silenced by Dispose
// alone.
bool SocialFullScreenAd::Listening() const { return !disposed_ && (!registered_ || owner_.Alive()); }

void SocialFullScreenAd::RegisterOn(SceneObject& object) {
  auto backend = backend_.lock();
  if (!backend) return;
  Record(*backend, "Register");
  owner_ = Handle<SceneObject>(&object);
  registered_ = true;
}

void SocialFullScreenAd::Load() {
  auto backend = backend_.lock();
  if (!backend) return;
  Record(*backend, "Load");
  if (disposed_) {
    Log::Warning("social ad network: a disposed ad of " + placementId_ + " cannot load");
    return;
  }
  // A new load gives up the ad loaded before, so IsLoaded is false until the answer comes, and
  // stays false if the fill has none.
  loaded_.SetReady(false);
  // Copied for the callback, so the answer and its error text are those of the fill at this call.
  AdUnitFill fill = kind_ == Kind::Interstitial ? backend->fill.socialInterstitial : backend->fill.socialRewarded;
  loaded_.Begin(*backend, weak_from_this(), [fill](SocialFullScreenAd& ad, AdLoad& loaded) {
    // With nobody listening the ready flag stays false too, not just the handlers silent.
    if (!ad.Listening()) return;
    loaded.SetReady(fill.ready);
    auto handler = fill.ready ? ad.onLoaded : nullptr;
    auto failed = fill.ready ? nullptr : ad.onFailed;
    if (handler) handler();
    if (failed) failed(fill.error);
  });
}

bool SocialFullScreenAd::IsLoaded() {
  auto backend = backend_.lock();
  if (!backend) return false;
  Record(*backend, "IsLoaded");
  return loaded_.ready() && !disposed_;
}

bool SocialFullScreenAd::Show() {
  auto backend = backend_.lock();
  if (!backend) return false;
  Record(*backend, "Show");
  if (!loaded_.ready() || disposed_) {
    Log::Warning(std::string("social ad network: ") +
                 (kind_ == Kind::Interstitial ? "interstitial " : "rewarded video ") + placementId_ +
                 " shown before it loaded");
    return false;
  }
  // Spent before it is presented, so another Show needs another load.
  loaded_.SetReady(false);
  // An ad on the screen holds itself until what it tells of has been told, as game code may drop
  // it (for the next one) the moment it is shown.
  auto notify = [self = shared_from_this()](std::function<void()> SocialFullScreenAd::*which) {
    return [self, which] {
      if (!self->Listening()) return;
      auto handler = (*self).*which;
      if (handler) handler();
    };
  };
  // Queued before Present, because a presenter may answer inside that call and the impression has
  // to be queued ahead of the click.
  backend->Later(notify(&SocialFullScreenAd::onImpression));
  AdShow show{AdProvider::Social, kind_ == Kind::Interstitial ? "interstitial" : "rewarded video", placementId_,
              AdResult::Finished, backend->fill.socialClick};
  std::weak_ptr<AdBackend> weak = backend;
  backend->presenter().Present(show,
                               [weak, click = notify(&SocialFullScreenAd::onClick)](const AdShowOutcome& outcome) {
                                 // The presenter may answer after the backend is gone; the lock
                                 // then fails and the click is dropped.
                                 if (auto alive = weak.lock(); alive && outcome.clicked) alive->Later(click);
                               });
  return true;
}

void SocialFullScreenAd::Dispose() {
  auto backend = backend_.lock();
  // Without a backend there is nothing to record, but the ad must still count as disposed.
  if (!backend) {
    disposed_ = true;
    return;
  }
  Record(*backend, "Dispose");
  disposed_ = true;
  loaded_.SetReady(false);
}

}  // namespace engine::ads
