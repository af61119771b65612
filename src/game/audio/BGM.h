#pragma once

#include <string>

#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The menu music, played by event lists on the audio source of its own object. Its object is kept
// across scene loads; nothing limits them to one.
class BGM : public engine::Component {
 public:
  std::string MainMenuBGM;  // sound clip

  // Unmutes the source, gives it MainMenuBGM and plays it; logs "playing".
  void PlayAudio();

  void Awake() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
