/*
 * Plays the spell sound and ties itself to the scene's GameManager. Awake claims the instance
 * through the shared startup helper, enabling and disabling add and remove its tick, and the
 * manager handle is filled by Init or, with InitFromGameManager off, by Start.
 */
#include "game/audio/AudioManager.h"

#include "game/core/GameManager.h"
#include "game/core/ManagerStartup.h"
#include "game/core/SingletonLookup.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

engine::Handle<AudioManager> AudioManager::_Instance;

AudioManager* AudioManager::Instance() { return LookUpInstance(_Instance); }

void AudioManager::Awake() { ClaimAndQueueInit<&AudioManager::Init>(_Instance, this); }

// With InitFromGameManager set, the handle is left for Init to fill.
void AudioManager::Start() {
  if (!InitFromGameManager) gameManager = engine::Handle<GameManager>(GameManager::Instance());
}

// Keep this paired with OnDisable: the tick is registered with a pointer to this object, so it has
// to leave the manager's list when the component is disabled.
void AudioManager::OnEnable() { AddUpdate(); }
void AudioManager::OnDisable() { RemoveUpdate(); }

void AudioManager::AddUpdate() {
  if (GameManager* manager = GameManager::Instance()) manager->m_TickUpdate.Append<&AudioManager::TickUpdate>(this);
}

void AudioManager::RemoveUpdate() {
  // Without a manager there is no list to leave, so this does nothing.
  if (GameManager* manager = GameManager::Instance()) manager->m_TickUpdate.Remove<&AudioManager::TickUpdate>(this);
}

void AudioManager::TickUpdate() {}

void AudioManager::Init() { gameManager = engine::Handle<GameManager>(GameManager::Instance()); }

// Played as a one-shot, so the clip assigned to the source isn't replaced.
void AudioManager::MagicSpellsfx() {
  engine::AudioSource* source = _audioSource.Get();
  if (!source) {
    engine::Log::Warning("AudioManager on '" + sceneObject().Path() + "': no _audioSource; the spell is silent");
    return;
  }
  source->PlayOneShot(MagicSpell);
}

void AudioManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<AudioManager>("AudioManager")
      .Field("InitFromGameManager", &AudioManager::InitFromGameManager)
      .Field("gameManager", &AudioManager::gameManager)
      .Field("_audioSource", &AudioManager::_audioSource)
      .Field("MagicSpell", &AudioManager::MagicSpell)
      .Operation("Init", &AudioManager::Init)
      .Operation("AddUpdate", &AudioManager::AddUpdate)
      .Operation("RemoveUpdate", &AudioManager::RemoveUpdate)
      .Operation("TickUpdate", &AudioManager::TickUpdate)
      .Operation("MagicSpellsfx", &AudioManager::MagicSpellsfx);
}

}  // namespace game
