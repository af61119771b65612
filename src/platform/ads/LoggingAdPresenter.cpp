/*
 * Replaces the screen with log lines. Present calls `closed` before it returns, and ShowBanner
 * does the same with a planned click, so networks must be ready for an answer inside their own
 * call. Banner descriptions are kept by id so that the hide line can repeat them.
 */
#include "platform/ads/LoggingAdPresenter.h"

#include "platform/core/Log.h"

namespace engine::ads {

void LoggingAdPresenter::Present(const AdShow& show, std::function<void(const AdShowOutcome&)> closed) {
  std::string line = "ad shown: " + Describe(show);
  if (show.plannedResult != AdResult::Finished) line += ", " + std::string(AdResultName(show.plannedResult));
  if (show.plannedClick) line += ", clicked";
  Log::Info(line);
  if (closed) closed(AdShowOutcome{show.plannedResult, show.plannedClick});
}

void LoggingAdPresenter::ShowBanner(const AdBanner& banner, std::function<void()> clicked) {
  banners_[banner.id] = Describe(banner);
  Log::Info("ad banner shown: " + banners_[banner.id]);
  if (banner.plannedClick && clicked) clicked();
}

void LoggingAdPresenter::HideBanner(int bannerId) {
  auto it = banners_.find(bannerId);
  // An unknown or already hidden id is ignored, without a log line.
  if (it == banners_.end()) return;
  Log::Info("ad banner hidden: " + it->second);
  banners_.erase(it);
}

}  // namespace engine::ads
