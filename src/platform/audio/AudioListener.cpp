/*
 * Connects listener components to the engine's AudioSystem: enabling or disabling one adds it to
 * or removes it from the system's list, and volume calls go to the value stored there.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/ComponentRegistry.h"

namespace engine {

float AudioListener::volume(const Engine& engine) {
  const AudioSystem* system = AudioSystem::Of(engine);
  return system ? system->listenerVolume() : 1.0f;
}

void AudioListener::SetVolume(Engine& engine, float volume) {
  if (AudioSystem* system = AudioSystem::Of(engine)) system->SetListenerVolume(volume);
}

void AudioListener::OnEnable() {
  if (AudioSystem* system = AudioSystem::Of(engine())) system->TrackListener(*this);
}

void AudioListener::OnDisable() {
  if (AudioSystem* system = AudioSystem::Of(engine())) system->UntrackListener(*this);
}

void AudioListener::Register(ComponentRegistry& registry) {
  // The listener only supplies its engine here, so setting the volume through one listener changes
  // what every listener of that engine reads.
  registry.Add<AudioListener>("AudioListener")
      .State<float>("volume", [](const AudioListener& l) { return AudioListener::volume(l.engine()); })
      .Call<float>("SetVolume", [](AudioListener& l, float v) { AudioListener::SetVolume(l.engine(), v); });
}

}  // namespace engine
