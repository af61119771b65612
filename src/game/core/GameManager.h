#pragma once

#include <string>

#include "game/core/Manager.h"
#include "game/core/TickList.h"
#include "platform/core/Handle.h"

namespace engine {
class Transform;
}

namespace game {

// Hub of the gameplay scene. Owns the three tick lists that the managers and per-frame components
// put their work into: the initialisation list (run once, when the central manager starts), the
// per-frame list (every frame) and the fixed-step list (every fixed physics step).
class GameManager : public Manager {
 public:
  using m_InitAll = TickList;
  using TickUpdate = TickList;
  using FixedTickUpdate = TickList;

  static engine::Handle<GameManager> _Instance;

  m_InitAll m_InitAllBehavior;
  TickUpdate m_TickUpdate;
  FixedTickUpdate m_FixedTickUpdate;
  bool Mobile = false;           // set at start: running on a phone or tablet
  bool PlayerisDriving = false;  // reserved
  bool PlayerisRiding = false;   // reserved

  GameManager();

  // The instance, found in the loaded scenes when the stored one is gone; nullptr without one.
  static GameManager* Instance();

  // Start-up, before the first frame: mobile flag, frame-rate target 60, the initialisation list.
  void InitAllBehavior();
  // Sets the game time scale: 1 normal speed, 0 paused.
  void TimeScale(float time);
  // Analytics hook: writes Msg to the log ("Analytic Error" if that fails).
  void GoogleAnalytic(std::string Msg);
  // Detaches `t` to the top of its scene, keeping its world pose.
  void UnParent(engine::Transform* t);
  // An interstitial (AddsCalling::Show_Ads) / a rewarded video (Show_Rewarded_Ads) for event
  // lists: one log line first; a failure of the routing is logged and goes no further.
  void ShowAdds();
  void RewardedAds();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
