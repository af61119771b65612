#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdFill.h"
#include "platform/ads/IAdPresenter.h"
#include "platform/ads/InterstitialNetwork.h"
#include "platform/ads/MainAdNetwork.h"
#include "platform/ads/MediationNetwork.h"
#include "platform/ads/SocialAdNetwork.h"
#include "platform/ads/VideoAdService.h"
#include "platform/core/EngineSystem.h"

namespace engine {
class Engine;
}

namespace engine::ads {

class AdBackend;

// The simulated ad networks of one engine: the main network, the video service, the social
// network, the interstitial network and the mediation network. A front end makes one right after
// the engine (it joins the engine's frame) and drops it before the engine; game code finds it with
// AdNetworks::For(engine()).
//
// Timing, the same for every network: calls take effect at once (a show is handed to the
// presenter inside the call), and every answer to game code (a load that completes or fails, an
// impression, a click, a show's result) arrives at the start of the next frame, before any Start
// or Update, in the order the answers came about. Tests step one frame to see them.
//
// Every call game code makes is kept in order in calls(), as "network.Call" with its arguments
// where they choose what is shown: "main.CreateInterstitial(UNIT)", "video.Show(video)",
// "mediation.LoadBanner(standard, top)". Queries are calls too ("main.IsInterstitialLoaded").
class AdNetworks final : public EngineSystem {
 public:
  // Attaches to `engine`; the newest hub of an engine is the one For returns.
  explicit AdNetworks(Engine& engine);
  ~AdNetworks() override;
  AdNetworks(const AdNetworks&) = delete;
  AdNetworks& operator=(const AdNetworks&) = delete;

  // The hub attached to `engine`, or nullptr: then no network has anything.
  static AdNetworks* For(const Engine& engine);

  MainAdNetwork& mainNetwork() { return main_; }
  VideoAdService& videoService() { return video_; }
  SocialAdNetwork& social() { return social_; }
  InterstitialNetwork& interstitialNetwork() { return interstitial_; }
  MediationNetwork& mediation() { return mediation_; }

  // What the networks answer; see AdFill.
  AdFill& fill();
  // Where ads appear; nullptr puts back the logging presenter. `presenter` must outlive the hub,
  // or be unset first.
  void SetPresenter(IAdPresenter* presenter);

  const std::vector<std::string>& calls() const;
  void ClearCalls();

  void BeginFrame(Engine& engine) override;

 private:
  Engine& engine_;
  std::shared_ptr<AdBackend> backend_;
  MainAdNetwork main_;
  VideoAdService video_;
  SocialAdNetwork social_;
  InterstitialNetwork interstitial_;
  MediationNetwork mediation_;
};

}  // namespace engine::ads
