#pragma once

#include <vector>

#include "game/audio/Audio.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The scene's own music and effect sources, which the settings panel passes its changes on to.
// Each time it is enabled it applies the stored settings to them: a switched-off setting is volume
// 0 and muted, otherwise the stored volume, unmuted. Its entry points let event lists reach the
// audio controller; without a controller they do nothing.
class ApplyAudioSetting : public Audio {
 public:
  std::vector<engine::Handle<engine::AudioSource>> audioSource;  // the scene's music sources
  std::vector<engine::Handle<engine::AudioSource>> SFXSource;    // the scene's effect sources

  // The controller's MainMusicState(state), unless the player has switched music off.
  void MainMusicStateSet(bool state);
  void PlayButtonSFX(int PassIndex);
  void PlaySpecificMianMusic(int music);

  void OnEnable() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
