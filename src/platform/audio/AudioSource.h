#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "platform/audio/AudioClip.h"
#include "platform/audio/IAudioOutput.h"
#include "platform/core/Component.h"
#include "platform/ui/SetterField.h"

namespace engine {

class ComponentRegistry;
class Engine;
class AudioSystem;

// Plays sound clips on its object: one main clip (Play, Stop, looping or not) and any number of
// one-shots laid over it (PlayOneShot). Clips are named by their content path ("sounds/click.json")
// and loaded through the AudioSystem's AudioAssets; a path that does not load is logged as an error
// with the file and the reason, once per path.
//
// Playback time is real time: it advances by the frame's unscaled seconds in the audio system's
// late-frame step, so pausing the game (time scale 0) does not pause sound. A clip that does not
// loop stops at its end; disabling the source or deactivating its object stops everything on it.
// With playOnAwake the main clip starts each time the source becomes enabled.
//
// What a voice sounds at is its effective volume: volume x one-shot scale x listener volume, and 0
// while muted (a muted source keeps playing silently, so unmuting resumes in time).
class AudioSource : public Component {
 public:
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;

  AudioSource();
  ~AudioSource() override;

  const std::string& clip() const { return clip_.get(); }
  // A different clip stops the main clip; the new one plays with the next Play.
  void SetClip(std::string path);
  float volume() const { return volume_.get(); }
  void SetVolume(float volume);  // clamped to 0..1 (NaN reads as 0)
  float spatialBlend() const { return spatialBlend_.get(); }
  void SetSpatialBlend(float blend);  // 0 heard flat, 1 fully positional; clamped to 0..1
  void SetMute(bool value) { mute = value; }

  // The main clip from its start (again, if it was playing). One-shots go on.
  void Play();
  // The main clip and every one-shot.
  void Stop();
  // `clip` once, over whatever plays, at volume x volumeScale; it never loops.
  void PlayOneShot(std::string_view clip, float volumeScale = 1);

  // The main clip or a one-shot is playing.
  bool isPlaying() const { return main_.active || !oneShots_.empty(); }
  bool clipPlaying() const { return main_.active; }
  std::size_t oneShotCount() const { return oneShots_.size(); }
  // Seconds into the main clip (0 when it is not playing).
  double time() const { return main_.active ? main_.time : 0.0; }
  // volume x listener volume, 0 while muted.
  float effectiveVolume() const;
  // The clip of each one-shot playing, oldest first.
  std::vector<std::string> oneShotClips() const;

  // A temporary "One shot audio" object at `position` in the active scene plays `clip` once,
  // fully positional, and is destroyed when it ends. nullptr (and nothing left behind) when the
  // clip does not load or the engine has no audio system.
  static AudioSource* PlayClipAtPoint(Engine& engine, std::string_view clip, const glm::vec3& position,
                                      float volume = 1);
  // Made by PlayClipAtPoint: gone when it stops playing.
  bool temporary() const { return temporary_; }

  void OnEnable() override;
  void OnDisable() override;

  // "AudioSource on 'Path/To/Object'", for messages.
  std::string Describe() const;

  static void Register(ComponentRegistry& registry);

 private:
  friend class AudioSystem;
  struct Voice {
    bool active = false;
    VoiceId id = 0;
    std::string path;  // as asked for
    std::shared_ptr<const AudioClip> clip;
    double time = 0;
    float scale = 1;
    float sentVolume = 0;
    bool sentLoop = false;
    glm::vec3 sentPosition{0.0f};
    std::int64_t startFrame = -1;  // it does not advance in the frame it started
  };

  AudioSystem* System();
  std::shared_ptr<const AudioClip> LoadClip(std::string_view path);
  bool StartVoice(Voice& voice, std::string_view path, std::shared_ptr<const AudioClip> clip, float scale,
                  bool looping);
  void StopVoice(Voice& voice);
  float EffectiveVolume(float scale) const;
  // The audio system's late frame: advance by `seconds`, end what is over, send changes.
  void Advance(AudioSystem& system, double seconds, std::int64_t frame);
  // The audio system is going away: its voices end without it.
  void Forget();

  ui::SetterField<std::string> clip_{
      *this, [](Component& c, const std::string& v) { static_cast<AudioSource&>(c).SetClip(v); }, std::string()};
  ui::SetterField<float> volume_{*this, [](Component& c, const float& v) { static_cast<AudioSource&>(c).SetVolume(v); },
                                 1.0f};
  ui::SetterField<float> spatialBlend_{
      *this, [](Component& c, const float& v) { static_cast<AudioSource&>(c).SetSpatialBlend(v); }, 0.0f};
  Voice main_;
  std::vector<Voice> oneShots_;
  std::vector<std::string> failedPaths_;  // logged once each
  bool warnedNoSystem_ = false;
  bool temporary_ = false;
};

}  // namespace engine
