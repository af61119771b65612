#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncLoad.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// The level selection: one button per level, locked or unlocked by the stored level statuses,
// an unlock for a rewarded ad, and the loads into the chosen level or back to the menu.
//
// Each level button object carries an Image and a Button; its first child is shown once the level
// is unlocked by the unlock button, its second child is the lock icon. Buttons may sit on pages
// (sibling objects under one container): the screen opens on the page of the next level to play.
class LevelSelection : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> loading;  // the loading panel
  engine::Handle<engine::ui::Text> LoadingText;
  engine::Handle<engine::ui::Slider> loadingSlider;         // its fill image: first child of its second child
  std::vector<engine::Handle<engine::SceneObject>> levels;  // index k is level k
  int unlockLevelNum = 0;                                   // the stored "UnlockedLevels", only logged
  std::shared_ptr<engine::AsyncLoad> asynLoading;           // never set: the load routine keeps its own
  engine::Handle<engine::SceneObject> LevelPanel;           // its first child is level 0's button

  // Stores the level as the activity to start and loads the gameplay scene.
  void PlayLevel(int lvl);
  void BackButton();
  // Unlocks one level at once and asks for a rewarded ad, which the unlock does not wait for.
  void UnlockSpecificLevel(int index);
  // Shows level `index`'s button as its stored status says.
  void LockUnlockLevel(int index);
  void SetCurrentActiveLevel(int index);
  // The click sound, when the persistent audio controller is there.
  void PressButton();

  void Start() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  // The level button of `index`, or nullptr (with a warning) when there is none.
  engine::SceneObject* Level(int index) const;
  // Shows the page that holds level `index`'s button and hides the other pages of level buttons.
  void ShowPageOf(int index);
  engine::Routine LoadBehindPanel(std::string scene);
};

}  // namespace game
