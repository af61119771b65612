#pragma once

namespace engine {

class ComponentRegistry;

// Registers the audio component classes ("AudioSource", "AudioListener"). Meant to be called from
// RegisterEngineClasses.
void RegisterAudioClasses(ComponentRegistry& registry);

}  // namespace engine
