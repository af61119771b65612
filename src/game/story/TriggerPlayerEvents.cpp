/*
 * Relays a physics contact to the Action list: an object entering the trigger is checked by its
 * tag, and objects without the "Player" tag are ignored.
 */
#include "game/story/TriggerPlayerEvents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

void TriggerPlayerEvents::OnTriggerEnter(engine::Collider& other) {
  if (other.sceneObject().CompareTag("Player")) Action.Invoke();
}

void TriggerPlayerEvents::Register(engine::ComponentRegistry& registry) {
  registry.Add<TriggerPlayerEvents>("TriggerPlayerEvents").Field("Action", &TriggerPlayerEvents::Action);
}

}  // namespace game
