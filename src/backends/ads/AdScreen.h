#pragma once

#include <deque>
#include <functional>
#include <map>
#include <string>

#include <glm/glm.hpp>

#include "platform/ads/IAdPresenter.h"
#include "platform/ui/Rect.h"

namespace engine::render {
class IRenderer;
}

namespace backends {

// The desktop player's placeholder ads: a full-screen panel that names the network and the kind
// of ad, and banner strips that name theirs, drawn over the game as widgets of a canvas of the
// window's shape (1080 reference pixels along its short side: 1920 x 1080 on a 16:9 landscape
// window, 1080 x 1920 on an upright phone), so that nothing is stretched on either.
//
// A full-screen ad closes
// - by itself after kShownSeconds of real time, with the result the fill planned;
// - by its close button or Escape (the phone's Back) before that: skipped; after it: as planned;
// - by a click anywhere else on it: the player visits the advertiser, so clicked, as planned.
// It reports through its `closed` callback and logs "ad closed: WHAT, RESULT[, clicked]". Ads asked
// for while one shows wait their turn. A click on a banner reports through its `clicked` callback.
class AdScreen : public engine::ads::IAdPresenter {
 public:
  static constexpr double kShownSeconds = 5.0;
  static constexpr float kCanvasShortSide = 1080;

  // The canvas for a screen of `screenSize` pixels (1920 x 1080 for an empty one).
  static glm::vec2 CanvasFor(glm::vec2 screenSize);
  // Where the close button and a banner sit on `canvas`, in its reference pixels.
  static engine::ui::Rect CloseButton(glm::vec2 canvas);
  static engine::ui::Rect BannerRect(const engine::ads::AdBanner& banner, glm::vec2 canvas);

  void Present(const engine::ads::AdShow& show, std::function<void(const engine::ads::AdShowOutcome&)> closed) override;
  void ShowBanner(const engine::ads::AdBanner& banner, std::function<void()> clicked) override;
  void HideBanner(int bannerId) override;

  // The shown ad's clock, in real seconds, between frames.
  void Update(double seconds);
  // A press at a screen pixel (origin bottom-left) of a screen of `screenSize` pixels. True when
  // the ads took it: a full-screen ad shows (it takes every press), or the press hit a banner.
  bool Press(glm::vec2 screenPoint, glm::vec2 screenSize);
  // Escape or Back: true when it closed a full-screen ad.
  bool Back();

  bool showing() const { return !queue_.empty(); }
  std::size_t bannerCount() const { return banners_.size(); }
  // The banners, then the full-screen ad, as widgets for a screen of `screenSize` pixels (a render
  // frame must be open).
  void Draw(engine::render::IRenderer& target, glm::vec2 screenSize) const;

 private:
  struct Shown {
    engine::ads::AdShow show;
    std::function<void(const engine::ads::AdShowOutcome&)> closed;
    std::string title, detail;
    double seconds = 0;
  };
  struct Banner {
    engine::ads::AdBanner banner;
    std::function<void()> clicked;
    std::string text;
  };
  void Close(engine::ads::AdShowOutcome outcome);

  std::deque<Shown> queue_;  // the front one shows
  std::map<int, Banner> banners_;
  mutable std::string countdown_;  // the text Draw points at
};

}  // namespace backends
