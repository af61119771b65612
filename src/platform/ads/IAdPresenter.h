#pragma once

#include <functional>
#include <string>

#include "platform/ads/AdTypes.h"

namespace engine::ads {

// A full-screen ad that a network asks the front end to put on the screen.
struct AdShow {
  AdProvider provider = AdProvider::Main;
  std::string format;     // "interstitial", "rewarded video", "incentivised interstitial", "video"
  std::string placement;  // the unit, placement or zone it came from; "" when the network has none
  // What the fill says the show ends with. A headless presenter reports exactly this; a screen may
  // let the player decide instead (closing early is a skip).
  AdResult plannedResult = AdResult::Finished;
  bool plannedClick = false;
};

// How a full-screen ad ended, as the presenter reports it.
struct AdShowOutcome {
  AdResult result = AdResult::Finished;
  bool clicked = false;
};

// A banner strip that a network asks the front end to show until it hides it by `id`.
struct AdBanner {
  int id = 0;  // unique for the life of the networks' hub
  AdProvider provider = AdProvider::Main;
  BannerPosition position = BannerPosition::Top;
  int height = 50;        // points
  std::string placement;  // "" when the network has none
  bool plannedClick = false;
};

// "interstitial from the social network (1234_5678)": what a placeholder ad screen names.
std::string Describe(const AdShow& show);
std::string Describe(const AdBanner& banner);

// Where ads appear: the front end's side of the simulated networks. Networks call it on the main
// thread. A presenter may answer at once (headless) or later, from the front end's own frame
// (a placeholder screen that the player closes); the networks turn every answer into a
// notification that game code sees at the start of the next frame, so the timing of the answer
// never reaches game code. Answers that come after the networks are gone are dropped.
class IAdPresenter {
 public:
  virtual ~IAdPresenter() = default;
  // Shows a full-screen ad; calls `closed` exactly once, when it is gone.
  virtual void Present(const AdShow& show, std::function<void(const AdShowOutcome&)> closed) = 0;
  // Shows a banner until HideBanner(banner.id); calls `clicked` each time the player taps it.
  virtual void ShowBanner(const AdBanner& banner, std::function<void()> clicked) = 0;
  virtual void HideBanner(int bannerId) = 0;
};

}  // namespace engine::ads
