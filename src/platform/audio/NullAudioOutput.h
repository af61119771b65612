#pragma once

#include "platform/audio/IAudioOutput.h"

namespace engine {

// Hears nothing: headless runs keep the whole playback state in the sources and the audio system.
class NullAudioOutput : public IAudioOutput {
 public:
  void StartVoice(VoiceId, const VoiceStart&) override {}
  void StopVoice(VoiceId) override {}
  void SetVoiceVolume(VoiceId, float) override {}
  void SetVoicePosition(VoiceId, const glm::vec3&) override {}
  void SetVoiceLoop(VoiceId, bool) override {}
  void SetListener(const glm::vec3&, const glm::quat&) override {}
};

}  // namespace engine
