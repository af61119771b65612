/*
 * Builds one warning line from the owner's class name, the field and the object's path; it
 * remembers nothing, so every call logs again.
 */
#include "game/story/MissingReference.h"

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void MissingReference::Report(const engine::Component& owner, std::string_view field, std::string_view consequence) {
  std::string line = owner.className();
  line += '.';
  line += field;
  line += " is not set on '" + owner.sceneObject().Path() + "': ";
  line += consequence;
  engine::Log::Warning(line);
}

}  // namespace game
