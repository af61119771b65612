#pragma once

#include "platform/core/Component.h"

namespace engine {

class ComponentRegistry;
class Engine;

// The ears of the scene, usually on the main camera: positional voices are heard from its object's
// pose. With several, the first one enabled wins; with none, the listener stands at the origin.
//
// The listener volume is global for the engine (0..1) and multiplies every voice's volume; it lives
// in the AudioSystem and reads 1 in an engine without one. Content and the runner see it as the
// listener's read-only field `volume` and set it with the operation SetVolume.
class AudioListener : public Component {
 public:
  static float volume(const Engine& engine);
  // Clamped to 0..1 (NaN reads as 0). Ignored in an engine without an audio system.
  static void SetVolume(Engine& engine, float volume);

  void OnEnable() override;
  void OnDisable() override;

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine
