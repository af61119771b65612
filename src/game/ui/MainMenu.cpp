#include "game/ui/MainMenu.h"

#include "game/ads/AddsCalling.h"
#include "game/core/AnalyticLog.h"
#include "game/core/PrefKeys.h"
#include "game/ui/LinkNotice.h"
#include "game/ui/LoadingBar.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"

namespace game {

namespace {
// Long enough for an interstitial to cover the screen before the loading panel comes up.
constexpr double kAdPauseSeconds = 0.3;
}  // namespace

void MainMenu::Start() { GoogleAnalytic("MainMenu"); }

void MainMenu::SceneLoad(std::string scene) { StartRoutine(LoadBehindPanel(std::move(scene))); }

// Unlike the gameplay HUD's load, this one leaves the time scale alone: a paused game holds it in
// the pause before the panel.
engine::Routine MainMenu::LoadBehindPanel(std::string scene) {
  Adds();
  co_await engine::WaitForSeconds(kAdPauseSeconds);
  if (engine::SceneObject* panel = Loading.Get()) panel->SetActive(true);
  operation = engine().scenes().LoadSceneAsync(scene);
  if (!operation) co_return;  // logged by the scene manager; the loading panel stays up
  co_await LoadingBar::Follow(operation, LoadingSlider, LoadingText);
}

bool MainMenu::Open(const std::string& address) {
  if (engine().application().OpenUrl(address)) return true;
  if (LinkNotice* shown = notice.Get()) shown->Show("That page could not be opened. Please try again later.");
  return false;
}

void MainMenu::RateUs() {
  if (Open(Rate)) engine().prefs().SetInt(keys::kRateUs, 1);
}

void MainMenu::MoreGames() { Open(More); }

void MainMenu::PrivacyPolicy() { Open(Policy); }

void MainMenu::Adds() {
  try {
    AddsCalling::Show_Ads();
  } catch (...) {
    engine::Log::Info("Ads Error");
  }
}

void MainMenu::GoogleAnalytic(std::string Msg) { AnalyticLog::Write(Msg); }

void MainMenu::Register(engine::ComponentRegistry& registry) {
  registry.Add<MainMenu>("MainMenu")
      .Field("Rate", &MainMenu::Rate)
      .Field("More", &MainMenu::More)
      .Field("Policy", &MainMenu::Policy)
      .Field("LoadingSlider", &MainMenu::LoadingSlider)
      .Field("LoadingText", &MainMenu::LoadingText)
      .Field("Loading", &MainMenu::Loading)
      .Field("notice", &MainMenu::notice)
      .Operation("SceneLoad", &MainMenu::SceneLoad)
      .Operation("RateUs", &MainMenu::RateUs)
      .Operation("MoreGames", &MainMenu::MoreGames)
      .Operation("PrivacyPolicy", &MainMenu::PrivacyPolicy)
      .Operation("Adds", &MainMenu::Adds)
      .Operation("GoogleAnalytic", &MainMenu::GoogleAnalytic);
}

}  // namespace game
