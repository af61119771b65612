/*
 * Flips a sound on/off flag on each press and brings the button image and the audio controller's
 * two mutes into line with it. Toggle drives everything; ShowSprite only handles the picture, so a
 * missing button, image or sprite never stops the sound from changing.
 */
#include "game/audio/AudioToggle.h"

#include <fmt/format.h>

#include "game/audio/AudioController.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Image.h"

namespace game {

void AudioToggle::ShowSprite(std::size_t index) {
  engine::ui::Button* button = ToggleButton.Get();
  engine::ui::Image* image = button ? button->sceneObject().GetComponent<engine::ui::Image>() : nullptr;
  if (!image) return;
  if (index >= ToggleButtonSprite.size()) {
    engine::Log::Warning("AudioToggle on '" + sceneObject().Path() + "': no ToggleButtonSprite entry " +
                         std::to_string(index) + "; the button keeps its image");
    return;
  }
  image->sprite = ToggleButtonSprite[index];
}

void AudioToggle::Toggle() {
  // Looked up before anything flips, so that a press without a controller leaves flag, sprite and
  // mutes in agreement.
  AudioController* controller = AudioController::Live();
  if (!controller) return;
  if (soundToggle) {
    ShowSprite(0);
    soundToggle = false;
  } else {
    ShowSprite(1);
    soundToggle = true;
  }
  engine::Log::Info(
      fmt::format("{}listner volume {}", soundToggle ? "True" : "False", engine::AudioListener::volume(engine())));
  // The controller takes mute flags, the inverse of soundToggle, which already holds the new
  // state: pressing while on makes it false and passes true twice.
  controller->MainAudioMuteSetting(!soundToggle);
  controller->SFXAudioMuteSetting(!soundToggle);
}

void AudioToggle::Register(engine::ComponentRegistry& registry) {
  registry.Add<AudioToggle>("AudioToggle")
      .Field("ToggleButton", &AudioToggle::ToggleButton)
      .Field("ToggleButtonSprite", &AudioToggle::ToggleButtonSprite)
      .Field("soundToggle", &AudioToggle::soundToggle)
      .Operation("Toggle", &AudioToggle::Toggle);
}

}  // namespace game
