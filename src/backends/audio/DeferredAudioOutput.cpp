/*
 * Passes audio calls to a device once one is attached, and until then records what the device will
 * need to catch up. Changes to a waiting voice edit its stored start record, so Attach replays it
 * with its latest values.
 */
#include "backends/audio/DeferredAudioOutput.h"

namespace backends {

void DeferredAudioOutput::Attach(engine::IAudioOutput* device) {
  device_ = device;
  // Detaching ends here: voices the old device was playing are not put back into waiting_.
  if (!device_) return;
  // Pause and listener go ahead of the voices, so that these start already held and placed
  // relative to the right listener.
  if (paused_) device_->SetPaused(true);
  if (hasListener_) device_->SetListener(listenerPosition_, listenerRotation_);
  for (const auto& [id, start] : waiting_) device_->StartVoice(id, start);
  waiting_.clear();
}

void DeferredAudioOutput::StartVoice(engine::VoiceId id, const engine::VoiceStart& start) {
  if (device_) device_->StartVoice(id, start);
  else
    waiting_[id] = start;
}

void DeferredAudioOutput::StopVoice(engine::VoiceId id) {
  if (device_) device_->StopVoice(id);
  else
    waiting_.erase(id);
}

void DeferredAudioOutput::SetVoiceVolume(engine::VoiceId id, float volume) {
  if (device_) device_->SetVoiceVolume(id, volume);
  else if (auto it = waiting_.find(id); it != waiting_.end())
    it->second.volume = volume;
}

void DeferredAudioOutput::SetVoicePosition(engine::VoiceId id, const glm::vec3& position) {
  if (device_) device_->SetVoicePosition(id, position);
  else if (auto it = waiting_.find(id); it != waiting_.end())
    it->second.position = position;
}

void DeferredAudioOutput::SetVoiceLoop(engine::VoiceId id, bool loop) {
  if (device_) device_->SetVoiceLoop(id, loop);
  else if (auto it = waiting_.find(id); it != waiting_.end())
    it->second.loop = loop;
}

void DeferredAudioOutput::SetListener(const glm::vec3& position, const glm::quat& rotation) {
  // Recorded even with a device attached, so that a later replacement gets it too.
  hasListener_ = true;
  listenerPosition_ = position;
  listenerRotation_ = rotation;
  if (device_) device_->SetListener(position, rotation);
}

void DeferredAudioOutput::EndFrame() {
  if (device_) device_->EndFrame();
}

void DeferredAudioOutput::SetPaused(bool paused) {
  paused_ = paused;
  if (device_) device_->SetPaused(paused);
}

}  // namespace backends
