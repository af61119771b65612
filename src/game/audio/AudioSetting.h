#pragma once

#include "game/audio/Audio.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// The settings panel: music and effects volume sliders, and music and effects toggles (on means
// switched off). Opening it shows the stored settings; a change takes effect at once on the audio
// controller's players, is stored, and is then passed on to the scene's own sources that its
// ApplyAudioSetting lists, one source per frame. It holds no state of its own: the widgets do.
//
// Passing a change on runs the game at time scale 1 for the frame of each step and sets it to 0
// after each, so the time scale is 0 when the routine ends (an empty list leaves it alone). The
// panel is meant to be used with the game paused.
class AudioSetting : public Audio {
 public:
  engine::Handle<engine::ui::Slider> sliderMain;  // music volume
  engine::Handle<engine::ui::Slider> sliderSFX;   // effects volume
  engine::Handle<engine::ui::Toggle> toggleMain;  // on: music off
  engine::Handle<engine::ui::Toggle> toggleSFX;   // on: effects off

  // The widgets show the stored settings. A toggle is set only for a stored 0 or 1. Setting a
  // widget notifies its listeners when the value changes, so this may run the change handlers.
  void GetSettingPrefs();
  // Change handlers, wired to the widgets' change notifications.
  void OnValueChanged();
  void OnValueChangedSFX();
  void MuteMainMusic();
  void MuteSFXMusic();
  // Pass the stored volume (val 0 music, 1 effects) or the toggle's mute flag on to the scene's
  // sources, one per frame. Started by the handlers; owned by this component.
  engine::Routine PasOnValueChanged(int val);
  engine::Routine passOnMute(int val);

  void OnEnable() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
