/*
 * Links the settings panel's sliders and toggles with the stored preferences, the AudioController
 * and the scene's own sources. Enabling the panel fills the controls from the preferences. A
 * change then goes to the controller first, next into the preferences, and last to the scene's
 * sources through a routine that handles one source per wait. Those routines drive the time scale
 * and leave it at 0, so they suit a panel shown while the game is paused.
 */
#include "game/audio/AudioSetting.h"

#include <vector>

#include "game/audio/ApplyAudioSetting.h"
#include "game/audio/AudioController.h"
#include "game/core/PrefKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"

namespace game {

namespace {

using Sources = std::vector<engine::Handle<engine::AudioSource>>;

// The list a passing routine walks: val 0 the music sources, 1 the effect sources; nullptr for
// another val or a scene without an ApplyAudioSetting.
const Sources* ListFor(engine::Engine& engine, int val) {
  // Searched on each call, so the list belongs to the applier found now. The pointer leads into
  // that component, which is why both routines copy the list before their first wait.
  ApplyAudioSetting* apply = engine.FindObjectOfType<ApplyAudioSetting>();
  if (!apply) return nullptr;
  if (val == 0) return &apply->audioSource;
  if (val == 1) return &apply->SFXSource;
  return nullptr;
}

// A toggle that is on means switched off sound: stored 1 shows as on, 0 as off. Another stored
// value leaves the toggle as it is.
void ShowToggle(engine::ui::Toggle* toggle, int stored) {
  if (!toggle) return;
  if (stored == 0) toggle->SetIsOn(false);
  else if (stored == 1)
    toggle->SetIsOn(true);
}

}  // namespace

void AudioSetting::OnEnable() { GetSettingPrefs(); }

void AudioSetting::GetSettingPrefs() {
  engine::PreferenceStore& prefs = engine().prefs();
  if (engine::ui::Slider* slider = sliderMain.Get()) slider->SetValue(prefs.GetFloat(keys::kMainAudio));
  if (engine::ui::Slider* slider = sliderSFX.Get()) slider->SetValue(prefs.GetFloat(keys::kSFXAudio));
  ShowToggle(toggleMain.Get(), prefs.GetInt(keys::kMainToogle));
  ShowToggle(toggleSFX.Get(), prefs.GetInt(keys::kSFXToogle));
}

void AudioSetting::OnValueChanged() {
  AudioController* controller = AudioController::Live();
  engine::ui::Slider* slider = sliderMain.Get();
  // Without a controller or slider nothing is stored either, so the preference keeps its last
  // value.
  if (!controller || !slider) return;
  controller->MianAudioVolumeSettings(slider->value());
  engine().prefs().SetFloat(keys::kMainAudio, slider->value());
  // Started after the preference is written, because the routine reads the volume from there and
  // not from the slider.
  StartRoutine(PasOnValueChanged(0));
}

void AudioSetting::OnValueChangedSFX() {
  AudioController* controller = AudioController::Live();
  engine::ui::Slider* slider = sliderSFX.Get();
  if (!controller || !slider) return;
  controller->SFXAudioVolumeSettings(slider->value());
  engine().prefs().SetFloat(keys::kSFXAudio, slider->value());
  StartRoutine(PasOnValueChanged(1));
}

void AudioSetting::MuteMainMusic() {
  engine::ui::Toggle* toggle = toggleMain.Get();
  if (!toggle) return;
  // The preference is written only when a controller is live; the routine below reads the toggle
  // itself, so it doesn't depend on that write.
  if (AudioController* controller = AudioController::Live()) {
    controller->MainAudioMuteSetting(toggle->isOn());
    engine().prefs().SetInt(keys::kMainToogle, toggle->isOn() ? 1 : 0);
  }
  // Without a controller the scene's music sources still follow the toggle.
  StartRoutine(passOnMute(0));
}

void AudioSetting::MuteSFXMusic() {
  AudioController* controller = AudioController::Live();
  engine::ui::Toggle* toggle = toggleSFX.Get();
  if (!controller || !toggle) return;
  controller->SFXAudioMuteSetting(toggle->isOn());
  engine().prefs().SetInt(keys::kSFXToogle, toggle->isOn() ? 1 : 0);
  StartRoutine(passOnMute(1));
}

engine::Routine AudioSetting::PasOnValueChanged(int val) {
  const Sources* list = ListFor(engine(), val);
  if (!list) co_return;
  // A copy: the routine spans frames, and the applier may go or change its list meanwhile.
  const Sources sources = *list;
  const char* key = val == 0 ? keys::kMainAudio : keys::kSFXAudio;
  for (const auto& entry : sources) {
    // Time runs during each wait. With three sources, the 0 set after the first is replaced by 1
    // as soon as the loop goes on, so only the last 0 remains. An empty list never touches the
    // time scale.
    engine().time().timeScale = 1;
    co_await engine::EndOfFrame();
    // Looked up after the wait, so a slider moved meanwhile gives its newest stored value, and a
    // source destroyed in that time is skipped.
    if (engine::AudioSource* source = entry.Get()) source->SetVolume(engine().prefs().GetFloat(key));
    engine().time().timeScale = 0;
  }
}

engine::Routine AudioSetting::passOnMute(int val) {
  const Sources* list = ListFor(engine(), val);
  if (!list) co_return;
  const Sources sources = *list;
  for (const auto& entry : sources) {
    engine().time().timeScale = 1;
    co_await engine::EndOfFrame();
    // The toggle is fetched anew after each wait, since it may have changed or gone; without it
    // the source keeps its mute flag.
    engine::ui::Toggle* toggle = (val == 0 ? toggleMain : toggleSFX).Get();
    if (engine::AudioSource* source = entry.Get(); source && toggle) source->mute = toggle->isOn();
    engine().time().timeScale = 0;
  }
}

// The two routines are registered through lambdas that hand them to StartRoutine, as the other
// methods here do.
void AudioSetting::Register(engine::ComponentRegistry& registry) {
  registry.Add<AudioSetting>("AudioSetting")
      .Base<Audio>()
      .Field("sliderMain", &AudioSetting::sliderMain)
      .Field("sliderSFX", &AudioSetting::sliderSFX)
      .Field("toggleMain", &AudioSetting::toggleMain)
      .Field("toggleSFX", &AudioSetting::toggleSFX)
      .Operation("GetSettingPrefs", &AudioSetting::GetSettingPrefs)
      .Operation("OnValueChanged", &AudioSetting::OnValueChanged)
      .Operation("OnValueChangedSFX", &AudioSetting::OnValueChangedSFX)
      .Operation("MuteMainMusic", &AudioSetting::MuteMainMusic)
      .Operation("MuteSFXMusic", &AudioSetting::MuteSFXMusic)
      .Call<int>("PasOnValueChanged", [](AudioSetting& s, int val) { s.StartRoutine(s.PasOnValueChanged(val)); })
      .Call<int>("passOnMute", [](AudioSetting& s, int val) { s.StartRoutine(s.passOnMute(val)); });
}

}  // namespace game
