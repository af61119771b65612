/*
 * Filters trigger contacts by tag and passes on entries alone: staying and leaving invoke nothing,
 * and a repeated entry invokes Action again.
 */
#include "game/story/TriggerPlayerEvents.h"

#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"
#include "platform/physics/Collider.h"

namespace game {

void TriggerPlayerEvents::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject().CompareTag("Player")) Action.Invoke();
}

void TriggerPlayerEvents::Register(engine::ComponentRegistry& registry) {
  registry.Add<TriggerPlayerEvents>("TriggerPlayerEvents").Field("Action", &TriggerPlayerEvents::Action);
}

}  // namespace game
