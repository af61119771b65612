#pragma once

#include "game/story/Dialogues.h"
#include "platform/core/Component.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// Holds one conversation and starts it on the scene's DialogueManager when an event list calls
// TriggerDialogue. Before its first frame it switches its close-up camera off, so that close-ups
// stay off until used, and warns once about a conversation that cannot play as written.
class DialogueTrigger : public engine::Component {
 public:
  Dialogues dialogues;

  void TriggerDialogue();

  void Start() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
