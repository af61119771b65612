/*
 * Offers event lists an operation that switches off the whole object, not just this component.
 */
#include "game/story/OffObj.h"

#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"

namespace game {

void OffObj::OFFOBJECT() { gameObject().SetActive(false); }

void OffObj::Register(engine::ComponentRegistry& registry) {
  registry.Add<OffObj>("OffObj").Operation("OFFOBJECT", &OffObj::OFFOBJECT);
}

}  // namespace game
