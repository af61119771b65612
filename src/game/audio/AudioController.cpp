/*
 * Plays the game's music and effects through two audio sources and keeps one controller alive
 * across scenes. Awake finds the sources, loads the first track and seeds the volume preferences;
 * Start then settles which controller stays, and only that one starts its music. Later calls
 * change the two players directly, while the preferences are read only when music starts or
 * PlaySFX plays an effect. Indexes into both clip lists go through ClipAt, so a bad one gives a
 * warning instead of a sound.
 */
#include "game/audio/AudioController.h"

#include "game/audio/ApplyAudioSetting.h"
#include "game/core/PrefKeys.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace game {

engine::Handle<AudioController> AudioController::audioControllerInstance;

AudioController* AudioController::Live() { return audioControllerInstance.Get(); }

// Runs on each controller, even one that will give way in Start. A missing source only logs a
// warning, and the other methods test their handle before use.
void AudioController::Awake() {
  thisAudioSource = engine::Handle<engine::AudioSource>(sceneObject().GetComponent<engine::AudioSource>());
  engine::SceneObject* first = sceneObject().child(0);
  sfx_AudioSource = engine::Handle<engine::AudioSource>(first ? first->GetComponent<engine::AudioSource>() : nullptr);
  const std::string self = "AudioController on '" + sceneObject().Path() + "'";
  if (!thisAudioSource) engine::Log::Warning(self + ": no audio source on its object; the music is silent");
  if (!sfx_AudioSource) engine::Log::Warning(self + ": no audio source on its first child; the effects are silent");

  if (engine::AudioSource* music = thisAudioSource.Get())
    if (const std::string* clip = ClipAt(AudioClips, "AudioClips", static_cast<int>(MainMusic))) music->SetClip(*clip);

  // First run: the volumes start at full, not at the 0.0 a missing key reads as.
  engine::PreferenceStore& prefs = engine().prefs();
  // The first-time flag is written last and tested first, so the volumes are seeded once: a player
  // who later picks 0 keeps it. A volume already stored, say 0.4, isn't raised either.
  if (prefs.GetInt(keys::kFirstTime) == 0) {
    if (prefs.GetFloat(keys::kMainAudio) == 0.0f) prefs.SetFloat(keys::kMainAudio, 1.0f);
    if (prefs.GetFloat(keys::kSFXAudio) == 0.0f) prefs.SetFloat(keys::kSFXAudio, 1.0f);
    prefs.SetInt(keys::kFirstTime, 1);
  }
}

void AudioController::Start() {
  AudioSigelton();
  // A controller that gave way is destroyed at the end of this frame; starting its music first
  // would lay a second track over the live one for that frame.
  if (!gaveWay_) PlayAudio();
}

// Safe to call again: the live controller finds itself and returns. With no live controller this
// one claims the instance; otherwise it sets gaveWay_, which Start reads right afterwards to leave
// the music unstarted.
void AudioController::AudioSigelton() {
  AudioController* live = audioControllerInstance.Get();
  if (live == this) return;
  if (live) {
    gaveWay_ = true;
    engine().Destroy(&sceneObject());
    return;
  }
  audioControllerInstance = engine::Handle<AudioController>(this);
  engine().DontDestroyOnLoad(&sceneObject());
}

// The valid range is 0 to size - 1: with three clips, index 2 is found, while 3 and -1 give the
// warning and nullptr. The result points into the list itself, so use it before the list changes.
const std::string* AudioController::ClipAt(const std::vector<std::string>& list, const char* listName,
                                           int index) const {
  if (index >= 0 && static_cast<std::size_t>(index) < list.size()) return &list[static_cast<std::size_t>(index)];
  engine::Log::Warning("AudioController on '" + sceneObject().Path() + "': no " + listName + " entry " +
                       std::to_string(index) + " (the list has " + std::to_string(list.size()) + "); nothing plays");
  return nullptr;
}

void AudioController::PlayAudio() {
  engine::AudioSource* music = thisAudioSource.Get();
  // The clip is empty when Awake found no entry for MainMusic; ClipAt has warned by then, so this
  // return is silent.
  if (!music || music->clip().empty()) return;
  engine::PreferenceStore& prefs = engine().prefs();
  // Only the volume expresses the setting here; the mute flag is left alone, so a muted player
  // stays unheard whatever the volume.
  music->SetVolume(prefs.GetInt(keys::kMainToogle) == 1 ? 0.0f : prefs.GetFloat(keys::kMainAudio));
  music->loop = true;
  music->Play();
}

// False can also mean that there is no music player, not just that it is unmuted.
bool AudioController::MainAudioMuteSetting(bool muteState) {
  engine::AudioSource* music = thisAudioSource.Get();
  if (!music) return false;
  music->mute = muteState;
  return music->mute;
}

// Changes the player but not the preference; AudioSetting stores the value itself. PlayAudio would
// otherwise bring back the stored volume.
void AudioController::MianAudioVolumeSettings(float volumeLevel) {
  if (engine::AudioSource* music = thisAudioSource.Get()) music->SetVolume(volumeLevel);
}

void AudioController::SFXAudioVolumeSettings(float volumeLevel) {
  if (engine::AudioSource* sfx = sfx_AudioSource.Get()) sfx->SetVolume(volumeLevel);
}

void AudioController::SFXAudioMuteSetting(bool muteState) {
  if (engine::AudioSource* sfx = sfx_AudioSource.Get()) sfx->mute = muteState;
}

// The index is checked before the player, so a wrong number is logged even when there is no
// effects player. The preferences are read on each call, which overwrites any volume set directly
// on the player.
void AudioController::PlaySFX(int PassIndex) {
  const std::string* clip = ClipAt(SFXClips, "SFXClips", PassIndex);
  engine::AudioSource* sfx = sfx_AudioSource.Get();
  if (!clip || !sfx) return;
  engine::PreferenceStore& prefs = engine().prefs();
  sfx->SetVolume(prefs.GetInt(keys::kSFXToogle) == 1 ? 0.0f : prefs.GetFloat(keys::kSFXAudio));
  sfx->SetClip(*clip);
  sfx->Play();
}

void AudioController::playClipAtSpecificPoint(int PassIndex) {
  engine::AudioSource* sfx = sfx_AudioSource.Get();
  // Effects switched off show as volume 0 on the effects player; a merely muted player still
  // lets the positional sound through.
  if (!sfx || sfx->volume() == 0.0f) return;
  const std::string* clip = ClipAt(SFXClips, "SFXClips", PassIndex);
  if (!clip) return;
  engine::SceneObject* at = point.Get();
  if (!at) {
    engine::Log::Warning("AudioController on '" + sceneObject().Path() + "': no point to play effects at");
    return;
  }
  engine::AudioSource::PlayClipAtPoint(engine(), *clip, at->transform().position(), 1.0f);
}

// True mutes and false unmutes, whatever the parameter's name suggests. Of the applier's two lists
// only SFXSource is changed; the scene's music sources keep their state.
void AudioController::MainMusicState(bool PlayMianAudioOrNot) {
  if (engine::AudioSource* sfx = sfx_AudioSource.Get()) sfx->mute = PlayMianAudioOrNot;
  if (engine::AudioSource* music = thisAudioSource.Get()) music->mute = PlayMianAudioOrNot;
  if (ApplyAudioSetting* apply = engine().FindObjectOfType<ApplyAudioSetting>())
    for (const auto& entry : apply->SFXSource)
      if (engine::AudioSource* source = entry.Get()) source->mute = PlayMianAudioOrNot;
}

// Same sense as MainMusicState, true for mute, but it reaches only the effects player and not the
// scene's effect sources.
void AudioController::MainSFXState(bool PlayMianAudioOrNot) {
  if (engine::AudioSource* sfx = sfx_AudioSource.Get()) sfx->mute = PlayMianAudioOrNot;
}

void AudioController::ChangeMusicAtRunTime(int mainmusicIndex) {
  const std::string* clip = ClipAt(AudioClips, "AudioClips", mainmusicIndex);
  engine::AudioSource* music = thisAudioSource.Get();
  // Leaves before anything is touched, so a wrong index lets the current track play on.
  if (!clip || !music) return;
  music->SetClip(*clip);
  music->Stop();
  music->Play();
}

// MainAudioMuteSetting is registered through a lambda that drops its bool result; the other
// methods return void and are registered directly.
void AudioController::Register(engine::ComponentRegistry& registry) {
  registry.Add<AudioController>("AudioController")
      .Base<Audio>()
      .Field("MainMusic", &AudioController::MainMusic)
      .Field("thisAudioSource", &AudioController::thisAudioSource)
      .Field("sfx_AudioSource", &AudioController::sfx_AudioSource)
      .Field("AudioClips", &AudioController::AudioClips)
      .Field("SFXClips", &AudioController::SFXClips)
      .Field("point", &AudioController::point)
      .Operation("AudioSigelton", &AudioController::AudioSigelton)
      .Operation("PlayAudio", &AudioController::PlayAudio)
      .Call<bool>("MainAudioMuteSetting", [](AudioController& c, bool mute) { c.MainAudioMuteSetting(mute); })
      .Operation("MianAudioVolumeSettings", &AudioController::MianAudioVolumeSettings)
      .Operation("SFXAudioVolumeSettings", &AudioController::SFXAudioVolumeSettings)
      .Operation("SFXAudioMuteSetting", &AudioController::SFXAudioMuteSetting)
      .Operation("PlaySFX", &AudioController::PlaySFX)
      .Operation("playClipAtSpecificPoint", &AudioController::playClipAtSpecificPoint)
      .Operation("MainMusicState", &AudioController::MainMusicState)
      .Operation("MainSFXState", &AudioController::MainSFXState)
      .Operation("ChangeMusicAtRunTime", &AudioController::ChangeMusicAtRunTime);
}

}  // namespace game
