/*
 * Keeps the HUD's state and moves it along on GameManager's tick: OnEnable appends TickUpdate to
 * the manager's list, OnDisable removes it, and each tick lets HudFader step the controls' alpha
 * toward the target that `isFocus` selects. Focus sets that flag, and both mission results call it
 * after opening their panel. Drive and Ride swap whole sets of control objects. Next, Restart and
 * LoadScene all end in LoadingRoutine, which restarts time, shows the loading panel and follows
 * the load.
 */
#include "game/ui/UIManager.h"
#include "game/core/ManagerStartup.h"
#include "game/core/SaturatingInt.h"

#include <cmath>

#include <fmt/format.h>

#include "game/core/GameManager.h"
#include "game/core/SingletonLookup.h"
#include "game/ui/LoadingBar.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

engine::Handle<UIManager> UIManager::_Instance;

UIManager* UIManager::Instance() { return LookUpInstance(_Instance); }

void UIManager::Awake() { ClaimAndQueueInit<&UIManager::Init>(_Instance, this); }

void UIManager::Start() {
  // Start runs Init only when the flag is off. Where Init is called from elsewhere, a second pass
  // here would put the controls back to alpha 0 and restart their fade.
  if (!InitFromGameManager) Init();
}

void UIManager::OnEnable() { AddUpdate(); }
void UIManager::OnDisable() { RemoveUpdate(); }

void UIManager::AddUpdate() {
  // With no GameManager at this moment nothing is appended, and nothing here tries again before
  // the next OnEnable.
  if (GameManager* manager = GameManager::Instance()) manager->m_TickUpdate.Append<&UIManager::TickUpdate>(this);
}

void UIManager::RemoveUpdate() {
  if (GameManager* manager = GameManager::Instance()) manager->m_TickUpdate.Remove<&UIManager::TickUpdate>(this);
}

void UIManager::TickUpdate() { HudFader(); }

void UIManager::Init() {
  gameManager = engine::Handle<GameManager>(GameManager::Instance());
  if (engine::ui::CanvasGroup* group = ControlsGroup.Get()) {
    // Starting at 0 makes the controls fade in: `isFocus` is false by default, so the ticks that
    // follow raise the alpha to 1.
    group->SetAlpha(0);
    engine::Log::Info(fmt::format("{}", group->alpha()));
  } else {
    engine::Log::Warning("UIManager.ControlsGroup is not set: the controls do not fade");
  }
}

void UIManager::Focus(bool focus) {
  isFocus = focus;
  if (engine::ui::CanvasGroup* group = ControlsGroup.Get()) group->interactable = !focus;
}

void UIManager::HudFader() {
  engine::ui::CanvasGroup* group = ControlsGroup.Get();
  if (!group) return;
  float target = isFocus ? 0.0f : 1.0f;
  // One unit of alpha per second of game time, so the fade stands still while the time scale is 0.
  float step = engine().time().deltaTime;
  float alpha = group->alpha();
  // The slack absorbs float rounding, so that a full fade ends after one second of frames.
  if (std::abs(target - alpha) <= step + 1e-5f) {
    // Landing on the target stops the alpha from overshooting: at 0.95 with target 1 and step 0.1,
    // it becomes 1 rather than 1.05.
    alpha = target;
  } else {
    // Further away it moves by one step: from 0.3 with step 0.02, to 0.32 when fading in or 0.28
    // when fading out.
    alpha += target > alpha ? step : -step;
  }
  group->SetAlpha(alpha);
}

namespace {
// Empty handles are skipped, so an unfilled slot does not keep the rest of the set from switching.
void SetAllActive(const std::vector<engine::Handle<engine::SceneObject>>& objects, bool active) {
  for (auto& h : objects)
    if (engine::SceneObject* o = h.Get()) o->SetActive(active);
}
}  // namespace

// Drive and Ride share PlayerControls but leave each other's vehicle set alone. When changing
// straight from car to bike, Drive(false) has to come before Ride(true); the other way round, it
// would show the walking controls again during the ride.
void UIManager::Drive(bool isDrive) {
  SetAllActive(PlayerControls, !isDrive);
  SetAllActive(CarControls, isDrive);
}

void UIManager::Ride(bool isRide) {
  SetAllActive(PlayerControls, !isRide);
  SetAllActive(BikeControls, isRide);
}

void UIManager::MissionComplete(int Coins) {
  if (engine::SceneObject* panel = MissionCompletePanel.Get()) panel->SetActive(true);
  // Holds the plain reward, not yet doubled; GiveDoubleCoins does the doubling when it writes the
  // label.
  DoubleCoins = Coins;
  Focus(true);
}

void UIManager::MissionFailed() {
  if (engine::SceneObject* panel = MissionFailedPanel.Get()) panel->SetActive(true);
  Focus(true);
}

// Changes only the label and leaves DoubleCoins as it is, so a repeated call does not double
// again: a reward of 50 reads "X100" each time.
void UIManager::GiveDoubleCoins() {
  if (engine::ui::Text* label = MissionRewardTxt.Get())
    label->text = "X" + std::to_string(SaturatingMultiply(DoubleCoins, 2, "the doubled reward"));
}

void UIManager::ChangeHint(std::string Text) {
  if (engine::ui::Text* label = HintText.Get()) label->text = std::move(Text);
}

// Next and Restart load the same scene; which level is then played is not decided here.
void UIManager::Next() { StartRoutine(LoadingRoutine("Gameplay")); }
void UIManager::Restart() { StartRoutine(LoadingRoutine("Gameplay")); }
void UIManager::LoadScene(std::string str) { StartRoutine(LoadingRoutine(std::move(str))); }

engine::Routine UIManager::LoadingRoutine(std::string scene) {
  // A load asked for from the pause panel can arrive with time stopped; without this the next
  // scene would begin frozen.
  engine().time().timeScale = 1;
  if (engine::SceneObject* panel = Loading.Get()) panel->SetActive(true);
  operation = engine().scenes().LoadSceneAsync(scene);
  if (!operation) co_return;  // logged by the scene manager; the loading panel stays up
  // Follow keeps its own reference: a later load may replace `operation`.
  co_await LoadingBar::Follow(operation, LoadingSlider, LoadingText);
}

// `operation` and `gameManager` are left out of the fields: LoadingRoutine and Init fill them at
// run time.
void UIManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<UIManager>("UIManager")
      .Field("InitFromGameManager", &UIManager::InitFromGameManager)
      .Field("ControlsGroup", &UIManager::ControlsGroup)
      .Field("PlayerControls", &UIManager::PlayerControls)
      .Field("CarControls", &UIManager::CarControls)
      .Field("BikeControls", &UIManager::BikeControls)
      .Field("RewardCoinsTxt", &UIManager::RewardCoinsTxt)
      .Field("MissionRewardTxt", &UIManager::MissionRewardTxt)
      .Field("MissionCompletePanel", &UIManager::MissionCompletePanel)
      .Field("MissionFailedPanel", &UIManager::MissionFailedPanel)
      .Field("Loading", &UIManager::Loading)
      .Field("LoadingSlider", &UIManager::LoadingSlider)
      .Field("LoadingText", &UIManager::LoadingText)
      .Field("HintText", &UIManager::HintText)
      .Field("timerText", &UIManager::timerText)
      .Field("isFocus", &UIManager::isFocus)
      .Field("DoubleCoins", &UIManager::DoubleCoins)
      .Operation("Init", &UIManager::Init)
      .Operation("Focus", &UIManager::Focus)
      .Operation("HudFader", &UIManager::HudFader)
      .Operation("Drive", &UIManager::Drive)
      .Operation("Ride", &UIManager::Ride)
      .Operation("MissionComplete", &UIManager::MissionComplete)
      .Operation("MissionFailed", &UIManager::MissionFailed)
      .Operation("GiveDoubleCoins", &UIManager::GiveDoubleCoins)
      .Operation("ChangeHint", &UIManager::ChangeHint)
      .Operation("Next", &UIManager::Next)
      .Operation("Restart", &UIManager::Restart)
      .Operation("LoadScene", &UIManager::LoadScene);
}

}  // namespace game
