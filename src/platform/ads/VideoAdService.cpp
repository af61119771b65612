#include "platform/ads/VideoAdService.h"

#include "platform/Log.h"
#include "platform/ads/AdBackend.h"

namespace engine::ads {

namespace {
std::string ZoneArgument(const std::optional<std::string>& zone) { return "(" + zone.value_or("") + ")"; }
}  // namespace

void VideoAdService::Initialize(const std::string& gameId) {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("video.Initialize(" + gameId + ")");
  gameId_ = gameId;
  initialized_ = true;
}

bool VideoAdService::Ready() const {
  auto backend = backend_.lock();
  return backend && initialized_ && backend->fill.videoZones.ready;
}

bool VideoAdService::IsReady(const std::optional<std::string>& zone) {
  auto backend = backend_.lock();
  if (!backend) return false;
  backend->Record("video.IsReady" + ZoneArgument(zone));
  return Ready();
}

void VideoAdService::Show(const std::optional<std::string>& zone, Finished finished) {
  auto backend = backend_.lock();
  if (!backend) return;
  backend->Record("video.Show" + ZoneArgument(zone));
  if (!Ready()) {
    Log::Warning("video ad service: no ad is ready in zone " + zone.value_or("default"));
    backend->Later([finished] {
      if (finished) finished(AdResult::Failed);
    });
    return;
  }
  AdShow show{AdProvider::Video, "video", "zone " + zone.value_or("default"), backend->fill.videoResult};
  std::weak_ptr<AdBackend> weak = backend;
  backend->presenter().Present(show, [weak, finished](const AdShowOutcome& outcome) {
    if (auto alive = weak.lock())
      alive->Later([finished, result = outcome.result] {
        if (finished) finished(result);
      });
  });
}

}  // namespace engine::ads
