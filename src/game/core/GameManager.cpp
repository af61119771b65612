/*
 * Drives the scene's shared work lists and offers small operations for time scale, logging,
 * reparenting and ads. Start sets up the application and runs the initialisation list; after that
 * Update and FixedUpdate run their own lists. Other components reach it through Instance and
 * append their work, as ClaimAndQueueInit does from a manager's Awake, which has to happen before
 * Start for the entry to be run.
 */
#include "game/core/GameManager.h"

#include "game/ads/AddsCalling.h"
#include "game/core/AnalyticLog.h"
#include "game/core/SingletonLookup.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

engine::Handle<GameManager> GameManager::_Instance;

// Asks for the frame and fixed-step callbacks, from which the two tick lists are run.
GameManager::GameManager() { ReceiveCallbacks(engine::kUpdate | engine::kFixedUpdate); }

GameManager* GameManager::Instance() { return LookUpInstance(_Instance); }

void GameManager::Awake() { ClaimInstance(_Instance, this); }

void GameManager::Start() { InitAllBehavior(); }

void GameManager::InitAllBehavior() {
  // The mobile flag and the frame-rate target are set before the list runs, so a queued Init can
  // already rely on both.
  Mobile = engine().application().isMobilePlatform;
  engine().application().targetFrameRate = 60;
  if (!m_InitAllBehavior.empty()) m_InitAllBehavior.Run();
}

void GameManager::Update() {
  if (!m_TickUpdate.empty()) m_TickUpdate.Run();
}

void GameManager::FixedUpdate() {
  if (!m_FixedTickUpdate.empty()) m_FixedTickUpdate.Run();
}

void GameManager::TimeScale(float time) {
  // Written as a negated comparison so that NaN is refused too: it fails every comparison, and a
  // plain time < 0 would let it through. 0 is accepted and pauses the game.
  if (!(time >= 0)) {
    engine::Log::Warning("GameManager.TimeScale ignores " + std::to_string(time) +
                         ": the time scale cannot be negative");
    return;
  }
  engine().time().timeScale = time;
}

void GameManager::GoogleAnalytic(std::string Msg) { AnalyticLog::Write(Msg); }

void GameManager::UnParent(engine::Transform* t) {
  if (!t) {
    engine::Log::Warning("GameManager.UnParent: no object given");
    return;
  }
  // A null parent means the top of the scene; the true argument keeps the world pose.
  t->sceneObject().SetParent(nullptr, true);
}

void GameManager::ShowAdds() {
  engine::Log::Info("ShowingAdd");
  // An exception from the ad routing ends here, so the event list that called this can carry on.
  try {
    AddsCalling::Show_Ads();
  } catch (...) {
    engine::Log::Info("ShowAdds");
  }
}

void GameManager::RewardedAds() {
  engine::Log::Info("ShowingRewardedVideo");
  try {
    AddsCalling::Show_Rewarded_Ads();
  } catch (...) {
    engine::Log::Info("RewardedAds");
  }
}

void GameManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<GameManager>("GameManager")
      .Base<Manager>()
      .Field("PlayerisDriving", &GameManager::PlayerisDriving)
      .Field("PlayerisRiding", &GameManager::PlayerisRiding)
      .Field("Mobile", &GameManager::Mobile)
      .Operation("InitAllBehavior", &GameManager::InitAllBehavior)
      .Operation("TimeScale", &GameManager::TimeScale)
      .Operation("GoogleAnalytic", &GameManager::GoogleAnalytic)
      .Operation("UnParent", &GameManager::UnParent)
      .Operation("ShowAdds", &GameManager::ShowAdds)
      .Operation("RewardedAds", &GameManager::RewardedAds);
}

}  // namespace game
