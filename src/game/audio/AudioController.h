#pragma once

#include <string>
#include <vector>

#include "game/audio/Audio.h"
#include "game/audio/GamePlayMusic.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// The game's music and effects players, kept for the whole run: the first controller created
// claims the instance and survives scene loads; any later one destroys its own object, so the
// music chosen first plays on. The music player is the audio source on the controller's object,
// the effects player the one on its first child. It applies the stored volume and mute settings
// when music starts and each time it plays an effect.
//
// Muting and volume are separate switches on each player: the settings toggles change the mute
// flag, while PlayAudio and PlaySFX express a switched-off setting as volume 0.
class AudioController : public Audio {
 public:
  static engine::Handle<AudioController> audioControllerInstance;

  GamePlayMusic MainMusic = GamePlayMusic::Athens;      // track loaded at creation
  engine::Handle<engine::AudioSource> thisAudioSource;  // music player: found when created
  engine::Handle<engine::AudioSource> sfx_AudioSource;  // effects player: found when created
  std::vector<std::string> AudioClips;                  // music tracks, indexed by GamePlayMusic
  std::vector<std::string> SFXClips;                    // effects, by effect number (0: the button click)
  engine::Handle<engine::SceneObject> point;            // where positional effects play

  // The live controller, or nullptr: callers that may run without one test this first.
  static AudioController* Live();

  // Keeps the first controller; a later one destroys its own object.
  void AudioSigelton();
  // The music from its start, looping, at the stored music volume (0 while music is switched off).
  void PlayAudio();
  // Sets the music player's mute flag; returns the flag as it now reads.
  bool MainAudioMuteSetting(bool muteState);
  void MianAudioVolumeSettings(float volumeLevel);
  void SFXAudioVolumeSettings(float volumeLevel);
  void SFXAudioMuteSetting(bool muteState);
  // Effect PassIndex on the effects player at the stored effects volume; it cuts the previous effect.
  void PlaySFX(int PassIndex);
  // Effect PassIndex once at `point`, on a temporary positional player at full volume, unless the
  // effects player's volume is 0.
  void playClipAtSpecificPoint(int PassIndex);
  // Mutes (true) or unmutes both players and the effect sources of the scene's ApplyAudioSetting.
  void MainMusicState(bool PlayMianAudioOrNot);
  void MainSFXState(bool PlayMianAudioOrNot);
  // Track mainmusicIndex from its start; volume, mute and looping stay.
  void ChangeMusicAtRunTime(int mainmusicIndex);

  void Awake() override;
  void Start() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  // The clip at `index` of `list`, or nullptr with one warning naming the list.
  const std::string* ClipAt(const std::vector<std::string>& list, const char* listName, int index) const;
  bool gaveWay_ = false;  // a live controller was there first: this one is going
};

}  // namespace game
