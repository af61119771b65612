#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/IAudioOutput.h"
#include "platform/audio/NullAudioOutput.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

namespace engine {

class AudioAssets;
class AudioListener;
class AudioSource;
class Engine;

// Plays the audio sources of one engine: in its late-frame step (after the late callbacks) every
// source with a voice advances by the frame's unscaled seconds, clips that are over end, temporary
// one-shot players go, and what changed (volumes, positions, the listener's pose) reaches the
// output. Starts and stops reach the output at once, when a source asks for them.
//
// Joins the engine at construction and leaves it when destroyed, so it must be destroyed before
// the engine; `assets` (nullptr: no clip loads, every Play is refused with an error) and
// `output` (nullptr: a NullAudioOutput of its own) must outlive it.
class AudioSystem : public EngineSystem {
 public:
  AudioSystem(Engine& engine, AudioAssets* assets, IAudioOutput* output = nullptr);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The system of `engine`, or nullptr.
  static AudioSystem* Of(const Engine& engine);

  AudioAssets* assets() const { return assets_; }
  IAudioOutput& output() { return *output_; }
  Engine& engine() const { return engine_; }

  // The global listener volume, 0..1, multiplying every voice.
  float listenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);  // clamped; NaN reads as 0

  // One voice that plays now, as the output hears it.
  struct VoiceState {
    Handle<AudioSource> source;
    std::string clip;      // content path
    bool oneShot = false;  // laid over the main clip by PlayOneShot
    bool loop = false;
    float volume = 0;  // effective volume
    double time = 0;   // seconds into the clip
    float spatialBlend = 0;
    glm::vec3 position{0.0f};
  };
  // Every voice playing: by source in the order the sources first played, each source's main clip
  // before its one-shots.
  std::vector<VoiceState> Voices() const;
  std::size_t voiceCount() const;

  void LateFrame(Engine& engine) override;
  // In the background the output is paused and the voices hold their place; low memory drops the
  // clip cache (clips that play stay).
  void Backgrounded(Engine& engine, bool background) override;
  void LowMemory(Engine& engine) override;
  bool paused() const { return paused_; }

  // For AudioSource and AudioListener.
  VoiceId NextVoiceId() { return ++lastVoice_; }
  void Track(AudioSource& source);
  void TrackListener(AudioListener& listener);
  void UntrackListener(AudioListener& listener);

 private:
  void SendListener();

  Engine& engine_;
  AudioAssets* assets_;
  NullAudioOutput nullOutput_;
  IAudioOutput* output_;
  float listenerVolume_ = 1;
  VoiceId lastVoice_ = 0;
  std::vector<Handle<AudioSource>> sources_;  // those that played; pruned after each late frame
  std::vector<Handle<AudioListener>> listeners_;
  glm::vec3 listenerPosition_{0.0f};
  glm::quat listenerRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool listenerSent_ = false;
  int walks_ = 0;
  bool paused_ = false;
};

}  // namespace engine
