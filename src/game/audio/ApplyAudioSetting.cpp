/*
 * Copies the stored audio settings onto the scene's own sources whenever the component is enabled,
 * and forwards music and effect requests to the live AudioController. The two kinds of source
 * differ only in the preference keys they read.
 */
#include "game/audio/ApplyAudioSetting.h"

#include "game/audio/AudioController.h"
#include "game/core/PrefKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"

namespace game {

namespace {
// Volume and mute are both written, so enabling again with the setting on undoes an earlier
// switch-off. Stored volume 0.6 gives 0.6 unmuted, or 0 and muted when `off`. Entries whose source
// is gone are skipped.
void Apply(const std::vector<engine::Handle<engine::AudioSource>>& sources, bool off, float volume) {
  for (const auto& entry : sources)
    if (engine::AudioSource* source = entry.Get()) {
      source->SetVolume(off ? 0.0f : volume);
      source->mute = off;
    }
}
}  // namespace

void ApplyAudioSetting::OnEnable() {
  engine::PreferenceStore& prefs = engine().prefs();
  Apply(audioSource, prefs.GetInt(keys::kMainToogle) == 1, prefs.GetFloat(keys::kMainAudio));
  Apply(SFXSource, prefs.GetInt(keys::kSFXToogle) == 1, prefs.GetFloat(keys::kSFXAudio));
}

void ApplyAudioSetting::MainMusicStateSet(bool state) {
  // The return covers both values of `state`, so the effects, which MainMusicState also changes,
  // stay as they are too.
  if (engine().prefs().GetInt(keys::kMainToogle) == 1) return;  // never unmute music the player switched off
  if (AudioController* controller = AudioController::Live()) controller->MainMusicState(state);
}

void ApplyAudioSetting::PlayButtonSFX(int PassIndex) {
  if (AudioController* controller = AudioController::Live()) controller->PlaySFX(PassIndex);
}

void ApplyAudioSetting::PlaySpecificMianMusic(int music) {
  if (AudioController* controller = AudioController::Live()) controller->ChangeMusicAtRunTime(music);
}

void ApplyAudioSetting::Register(engine::ComponentRegistry& registry) {
  registry.Add<ApplyAudioSetting>("ApplyAudioSetting")
      .Base<Audio>()
      .Field("audioSource", &ApplyAudioSetting::audioSource)
      .Field("SFXSource", &ApplyAudioSetting::SFXSource)
      .Operation("MainMusicStateSet", &ApplyAudioSetting::MainMusicStateSet)
      .Operation("PlayButtonSFX", &ApplyAudioSetting::PlayButtonSFX)
      .Operation("PlaySpecificMianMusic", &ApplyAudioSetting::PlaySpecificMianMusic);
}

}  // namespace game
