#include "platform/audio/AudioClasses.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"

namespace engine {

// Classes already registered are kept, so that calling this again is harmless.
void RegisterAudioClasses(ComponentRegistry& registry) {
  if (!registry.Of<AudioSource>()) AudioSource::Register(registry);
  if (!registry.Of<AudioListener>()) AudioListener::Register(registry);
}

}  // namespace engine
