/*
 * Looks an object up by tag at call time, deactivates it and keeps a handle to it in obj.
 */
#include "game/story/OffPublicObj.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace game {

void OffPublicObj::SetOff() {
  engine::SceneObject* found = engine().FindWithTag("cig");
  // The lookup finds active objects only, so a repeat call moves on to another tagged object, or
  // warns when none is left.
  if (!found) {
    engine::Log::Warning("OffPublicObj.SetOff on '" + sceneObject().Path() +
                         "': no active object tagged \"cig\", nothing deactivated");
    return;
  }
  obj = found;
  found->SetActive(false);
}

void OffPublicObj::Register(engine::ComponentRegistry& registry) {
  registry.Add<OffPublicObj>("OffPublicObj")
      .Field("obj", &OffPublicObj::obj)
      .Operation("SetOff", &OffPublicObj::SetOff);
}

}  // namespace game
