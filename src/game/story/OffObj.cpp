/*
 * Registers the OFFOBJECT operation by name, so that an event list can switch the component's own
 * object off.
 */
#include "game/story/OffObj.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace game {

void OffObj::OFFOBJECT() { sceneObject().SetActive(false); }

void OffObj::Register(engine::ComponentRegistry& registry) {
  registry.Add<OffObj>("OffObj").Operation("OFFOBJECT", &OffObj::OFFOBJECT);
}

}  // namespace game
