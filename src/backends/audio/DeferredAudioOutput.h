#pragma once

#include <map>

#include "platform/audio/IAudioOutput.h"

namespace backends {

// The audio output the game is made with, before the device opens: the player loads the content
// first (so that bad content fails before a window or a device is asked for), and the start scene
// may already play music then. Until a device is attached it keeps the voices playing; Attach hands
// them over, and from then on every call goes straight through. Without a device (none attached)
// nothing is heard.
class DeferredAudioOutput : public engine::IAudioOutput {
 public:
  // `device` must outlive this, or be detached (nullptr) first.
  void Attach(engine::IAudioOutput* device);

  void StartVoice(engine::VoiceId id, const engine::VoiceStart& start) override;
  void StopVoice(engine::VoiceId id) override;
  void SetVoiceVolume(engine::VoiceId id, float volume) override;
  void SetVoicePosition(engine::VoiceId id, const glm::vec3& position) override;
  void SetVoiceLoop(engine::VoiceId id, bool loop) override;
  void SetListener(const glm::vec3& position, const glm::quat& rotation) override;
  void EndFrame() override;
  void SetPaused(bool paused) override;

  std::size_t waitingVoices() const { return waiting_.size(); }

 private:
  engine::IAudioOutput* device_ = nullptr;
  std::map<engine::VoiceId, engine::VoiceStart> waiting_;  // only while no device is attached
  bool paused_ = false;                                    // handed to a device attached later
  bool hasListener_ = false;
  glm::vec3 listenerPosition_{0.0f};
  glm::quat listenerRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace backends
