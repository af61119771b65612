/*
 * Plays the menu music on the AudioSource beside this component, and keeps that object alive when
 * scenes change.
 */
#include "game/audio/BGM.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void BGM::Awake() { engine().DontDestroyOnLoad(&sceneObject()); }

void BGM::PlayAudio() {
  engine::AudioSource* source = sceneObject().GetComponent<engine::AudioSource>();
  if (!source) {
    engine::Log::Warning("BGM on '" + sceneObject().Path() +
                         "': no audio source on its object; the menu music is silent");
    return;
  }
  // A source muted earlier would play silently, so the mute is cleared first. The clip is set
  // before Play so that playback starts with MainMenuBGM.
  source->mute = false;
  source->SetClip(MainMenuBGM);
  source->Play();
  engine::Log::Info("playing");
}

void BGM::Register(engine::ComponentRegistry& registry) {
  registry.Add<BGM>("BGM").Field("MainMenuBGM", &BGM::MainMenuBGM).Operation("PlayAudio", &BGM::PlayAudio);
}

}  // namespace game
