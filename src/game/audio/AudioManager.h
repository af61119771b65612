#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class GameManager;

// The gameplay scene's player of the spell sound. A manager of the scene: it claims its instance
// when created and, with InitFromGameManager, initialises from the central manager's list. Its
// tick does nothing.
class AudioManager : public engine::Component {
 public:
  static engine::Handle<AudioManager> _Instance;

  bool InitFromGameManager = true;
  engine::Handle<GameManager> gameManager;           // the scene's central manager
  engine::Handle<engine::AudioSource> _audioSource;  // plays the spell sound
  std::string MagicSpell;                            // sound clip

  static AudioManager* Instance();

  void Init();
  void AddUpdate();
  void RemoveUpdate();
  void TickUpdate();
  // MagicSpell once on _audioSource.
  void MagicSpellsfx();

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
