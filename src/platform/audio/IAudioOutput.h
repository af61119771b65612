#pragma once

#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/audio/AudioClip.h"

namespace engine {

// Names one playing sound on an output, from its start to its stop. Never reused in a run.
using VoiceId = std::uint64_t;

// Everything a backend needs to start hearing a voice.
struct VoiceStart {
  std::shared_ptr<const AudioClip> clip;  // kept alive by the voice while it plays
  double offset = 0;                      // seconds into the clip
  float volume = 1;                       // effective: source volume x one-shot scale x listener volume; 0 when muted
  bool loop = false;
  float spatialBlend = 0;    // 0 heard flat, 1 fully positional at `position`
  glm::vec3 position{0.0f};  // world position of the source
};

// What must be heard, as the audio system tells it: a backend (the desktop's mixer, a recorder in
// tests, nothing at all headless) implements it and never sees components. Calls come from the
// main thread, during the frame.
//
// A voice that is not looping ends at its clip's end; the system then sends StopVoice too, so a
// backend may find the voice already finished. Volumes, positions and the loop flag are sent when
// they change.
class IAudioOutput {
 public:
  virtual ~IAudioOutput() = default;
  virtual void StartVoice(VoiceId id, const VoiceStart& start) = 0;
  virtual void StopVoice(VoiceId id) = 0;
  virtual void SetVoiceVolume(VoiceId id, float volume) = 0;
  virtual void SetVoicePosition(VoiceId id, const glm::vec3& position) = 0;
  virtual void SetVoiceLoop(VoiceId id, bool loop) = 0;
  // Where positional voices are heard from: the active AudioListener, or the origin without one.
  virtual void SetListener(const glm::vec3& position, const glm::quat& rotation) = 0;
  // Once a frame, after the frame's other calls: a backend starts voices whose clips have become
  // ready since (see AudioClip::ready) at the place they have reached meanwhile.
  virtual void EndFrame() {}
  // The application went to the background (true) or came back: every voice holds where it is,
  // and goes on from there.
  virtual void SetPaused(bool /*paused*/) {}
};

}  // namespace engine
