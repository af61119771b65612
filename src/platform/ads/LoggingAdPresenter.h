#pragma once

#include <map>
#include <string>

#include "platform/ads/IAdPresenter.h"

namespace engine::ads {

// The headless presenter: one log line per ad ("ad shown: ...", "ad banner shown: ...",
// "ad banner hidden: ..."), and at once the answer the fill planned: the show's result, and a
// click when the fill says so.
class LoggingAdPresenter : public IAdPresenter {
 public:
  void Present(const AdShow& show, std::function<void(const AdShowOutcome&)> closed) override;
  void ShowBanner(const AdBanner& banner, std::function<void()> clicked) override;
  void HideBanner(int bannerId) override;

 private:
  std::map<int, std::string> banners_;  // shown banners by id: their description
};

}  // namespace engine::ads
