/*
 * Simulates a video service that needs only Initialize before ads can show. Show answers through
 * `finished` in every case but one: an answer from the presenter after the backend has gone is
 * dropped. Both results go through the backend's queue, so `finished` does not run inside Show.
 */
#include "platform/ads/VideoAdService.h"

#include "platform/ads/AdBackend.h"
#include "platform/core/Log.h"

namespace engine::ads {

namespace {
std::string ZoneArgument(const std::optional<std::string>& zone) { return "(" + zone.value_or("") + ")"; }
}  // namespace

void VideoAdService::Initialize(const std::string& gameId) {
  backend_.Record("video.Initialize(" + gameId + ")");
  initialized_ = true;
}

// The unrecorded test behind IsReady and Show. The zone plays no part in it: one fill entry serves
// all zones.
bool VideoAdService::Ready() const { return initialized_ && backend_.fill.videoZones.ready; }

bool VideoAdService::IsReady(const std::optional<std::string>& zone) {
  backend_.Record("video.IsReady" + ZoneArgument(zone));
  return Ready();
}

void VideoAdService::Show(const std::optional<std::string>& zone, Finished finished) {
  backend_.Record("video.Show" + ZoneArgument(zone));
  if (!Ready()) {
    Log::Warning("video ad service: no ad is ready in zone " + zone.value_or("default"));
    backend_.Later([finished] {
      if (finished) finished(AdResult::Failed);
    });
    return;
  }
  AdShow show{AdProvider::Video, "video", "zone " + zone.value_or("default"), backend_.fill.videoResult};
  // Weak, so that an ad still on the screen does not keep the backend alive through the
  // presenter's callback.
  std::weak_ptr<AdBackend> weak = backend_.weak_from_this();
  backend_.presenter().Present(show, [weak, finished](const AdShowOutcome& outcome) {
    if (auto alive = weak.lock())
      alive->Later([finished, result = outcome.result] {
        if (finished) finished(result);
      });
  });
}

}  // namespace engine::ads
