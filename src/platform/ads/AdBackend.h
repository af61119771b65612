#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdFill.h"
#include "platform/ads/LoggingAdPresenter.h"

namespace engine::ads {

// What the simulated networks of one hub share: the fill, the presenter, the call record and the
// queue of answers on their way to game code. The hub owns it through a shared pointer, and its
// networks live as long as the hub; ad objects that game code holds, and answers a presenter gives
// late, keep a weak pointer, so they turn into no-ops once the hub is gone.
class AdBackend : public std::enable_shared_from_this<AdBackend> {
 public:
  AdFill fill;

  IAdPresenter& presenter() { return presenter_ ? *presenter_ : logging_; }
  void SetPresenter(IAdPresenter* presenter) { presenter_ = presenter; }

  // The calls game code made, in order: "mediation.ShowInterstitial", "video.Show(video)".
  void Record(std::string call) { calls_.push_back(std::move(call)); }
  const std::vector<std::string>& calls() const { return calls_; }
  void ClearCalls() { calls_.clear(); }

  // Queues an answer (a load that completes, an impression, a click, a show's result). Answers
  // reach game code only in Deliver, at the start of the next frame, in the order they were queued.
  void Later(std::function<void()> answer) { pending_.push_back(std::move(answer)); }
  // Runs the answers queued before this call; answers they queue wait for the next Deliver. An
  // answer that throws is logged, and the others still run.
  void Deliver();

  int NextBannerId() { return ++lastBannerId_; }

 private:
  LoggingAdPresenter logging_;
  IAdPresenter* presenter_ = nullptr;
  std::vector<std::string> calls_;
  std::vector<std::function<void()>> pending_, delivering_;
  int lastBannerId_ = 0;
};

}  // namespace engine::ads
