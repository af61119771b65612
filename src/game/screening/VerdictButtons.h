#pragma once

#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class ButtonController;

// What the verdict buttons show of the player's choice. `buttons` and `marks` are in verdict
// order (pass, scan, suspicious pass, investigate): while a verdict is picked and not yet
// confirmed, its mark is shown and the other buttons are dimmed to `dimmed`; with none picked all
// look alike. Confirm with nothing picked says what to do on the hint line.
class VerdictButtons : public engine::Component {
 public:
  engine::Handle<ButtonController> controller;
  std::vector<engine::Handle<engine::ui::Button>> buttons;
  std::vector<engine::Handle<engine::SceneObject>> marks;
  engine::Color dimmed{0.5f, 0.5f, 0.5f, 1.0f};
  std::string nothingPicked = "Pick a verdict first: Pass, Scan, Suspicious pass or Investigate";

  VerdictButtons();

  // Wired before ButtonController.Pressed on the confirm button.
  void Confirm();
  void Update() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
