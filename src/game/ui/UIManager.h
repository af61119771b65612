#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/IUpdateOptimizer.h"
#include "platform/core/AsyncLoad.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

class GameManager;

// The gameplay HUD: fades the on-screen controls, switches the control sets for walking, driving
// and riding, opens the mission panels, shows hints, and loads scenes behind the loading panel.
class UIManager : public engine::Component, public IUpdateOptimizer {
 public:
  static engine::Handle<UIManager> _Instance;

  bool InitFromGameManager = true;
  engine::Handle<engine::ui::CanvasGroup> ControlsGroup;
  std::vector<engine::Handle<engine::SceneObject>> PlayerControls;
  std::vector<engine::Handle<engine::SceneObject>> CarControls;
  std::vector<engine::Handle<engine::SceneObject>> BikeControls;
  engine::Handle<engine::ui::Text> RewardCoinsTxt;  // nothing writes it
  engine::Handle<engine::ui::Text> MissionRewardTxt;
  engine::Handle<engine::SceneObject> MissionCompletePanel;
  engine::Handle<engine::SceneObject> MissionFailedPanel;
  engine::Handle<engine::SceneObject> Loading;
  engine::Handle<engine::ui::Slider> LoadingSlider;  // its fill image: first child of its second child
  engine::Handle<engine::ui::Text> LoadingText;
  engine::Handle<engine::ui::Text> HintText;
  engine::Handle<engine::ui::Text> timerText;    // nothing in the HUD writes it
  std::shared_ptr<engine::AsyncLoad> operation;  // the scene load in progress
  engine::Handle<GameManager> gameManager;
  bool isFocus = false;
  int DoubleCoins = 0;

  static UIManager* Instance();

  void Init();
  void AddUpdate() override;
  void RemoveUpdate() override;
  void TickUpdate() override;

  // Takes the controls away (true: they stop reacting at once and fade out) or gives them back.
  void Focus(bool focus);
  // Moves the controls' opacity toward 0 (focus) or 1 by at most the frame's game time.
  void HudFader();
  void Drive(bool isDrive);
  void Ride(bool isRide);
  void MissionComplete(int Coins);
  void MissionFailed();
  void GiveDoubleCoins();
  void ChangeHint(std::string Text);
  void Next();
  void Restart();
  void LoadScene(std::string str);

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine LoadingRoutine(std::string scene);
};

}  // namespace game
