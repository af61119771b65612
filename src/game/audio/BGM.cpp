/*
 * Starts the menu clip on request, using the audio source found on its own object, which it keeps
 * alive across scene loads.
 */
#include "game/audio/BGM.h"

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"
#include "platform/audio/AudioSource.h"

namespace game {

void BGM::Awake() { engine().DontDestroyOnLoad(&gameObject()); }

// The source is looked up on each call, so one added after creation is found as well.
void BGM::PlayAudio() {
  engine::AudioSource* source = gameObject().GetComponent<engine::AudioSource>();
  if (!source) {
    engine::Log::Warning("BGM on '" + gameObject().Path() + "': no audio source on its object; the menu music is silent");
    return;
  }
  // Clears a mute left from earlier, which would otherwise keep the clip silent. The stored music
  // settings are not consulted.
  source->mute = false;
  source->SetClip(MainMenuBGM);
  source->Play();
  engine::Log::Info("playing");
}

void BGM::Register(engine::ComponentRegistry& registry) {
  registry.Add<BGM>("BGM").Field("MainMenuBGM", &BGM::MainMenuBGM).Operation("PlayAudio", &BGM::PlayAudio);
}

}  // namespace game
