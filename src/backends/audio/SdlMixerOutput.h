#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/IAudioOutput.h"

struct Mix_Chunk;

namespace backends {

// The engine's IAudioOutput through SDL2_mixer: every voice (music and effects alike) plays on a
// mixer channel of its own at its effective volume (0 when muted), looping or not, panned by its
// spatial blend between the listener's left and right. The device runs at the clips' own format
// (44.1 kHz, 16-bit), so a clip is only widened to stereo, once per voice. Opens SDL's audio and
// closes it when destroyed.
class SdlMixerOutput : public engine::IAudioOutput {
 public:
  // Nullptr, with `error` set, when there is no audio device.
  static std::unique_ptr<SdlMixerOutput> Open(std::string& error);
  ~SdlMixerOutput() override;
  SdlMixerOutput(const SdlMixerOutput&) = delete;
  SdlMixerOutput& operator=(const SdlMixerOutput&) = delete;

  void StartVoice(engine::VoiceId id, const engine::VoiceStart& start) override;
  void StopVoice(engine::VoiceId id) override;
  void SetVoiceVolume(engine::VoiceId id, float volume) override;
  void SetVoicePosition(engine::VoiceId id, const glm::vec3& position) override;
  void SetVoiceLoop(engine::VoiceId id, bool loop) override;
  void SetListener(const glm::vec3& position, const glm::quat& rotation) override;
  void EndFrame() override;
  // Every channel holds (Mix_Pause) until resumed; voices started meanwhile wait paused too.
  void SetPaused(bool paused) override;
  bool paused() const { return paused_; }

  // Voices the mixer is playing now (a voice whose clip ended counts no more).
  int playingVoices() const;
  // The mixer channel of a voice, or -1.
  int ChannelOf(engine::VoiceId id) const;

  // Left and right gains (0..1) of a voice at `position` with `spatialBlend`, heard by a listener
  // at `listener` turned by `rotation`: a flat voice is heard fully on both sides; a positional
  // one fades out of the ear facing away.
  static glm::vec2 Pan(float spatialBlend, const glm::vec3& position, const glm::vec3& listener,
                       const glm::quat& rotation);

 private:
  bool paused_ = false;
  struct Voice {
    std::vector<std::int16_t> stereo;  // the clip from the voice's offset, as the device plays it
    Mix_Chunk* chunk = nullptr;
    int channel = -1;
    float volume = 1;
    bool loop = false;
    float spatialBlend = 0;
    glm::vec3 position{0.0f};
    std::uint64_t startedAt = 0;  // SDL ticks when the chunk started
    std::size_t fromFrame = 0;    // of the clip, where the chunk starts
    bool waiting = false;         // its clip is still being rendered: started at EndFrame once ready
    std::shared_ptr<const engine::AudioClip> clip;
  };

  SdlMixerOutput() = default;
  void Play(Voice& voice, std::size_t fromFrame);
  static std::size_t FramesSince(std::uint64_t ticks);
  void Halt(Voice& voice);
  static bool Playing(const Voice& voice);
  void Apply(const Voice& voice) const;

  std::map<engine::VoiceId, Voice> voices_;
  glm::vec3 listenerPosition_{0.0f};
  glm::quat listenerRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  bool open_ = false;
};

}  // namespace backends
