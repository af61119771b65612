#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Button.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// A single sound on/off button: each press flips between sound off and on, shows the matching
// sprite on the button's image and mutes or unmutes both of the audio controller's players. It
// stores nothing, so every scene starts it at sound on. Without a controller a press does nothing.
class AudioToggle : public engine::Component {
 public:
  engine::Handle<engine::ui::Button> ToggleButton;  // its Image shows the state
  std::vector<std::string> ToggleButtonSprite;      // sprite names: 0 sound off, 1 sound on
  bool soundToggle = true;                          // sound on

  void Toggle();

  static void Register(engine::ComponentRegistry& registry);

 private:
  void ShowSprite(std::size_t index);
};

}  // namespace game
