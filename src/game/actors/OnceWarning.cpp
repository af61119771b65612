/*
 * Logs a component's warning the first time its subject appears and drops repeats, even when the
 * reason text differs.
 */
#include "game/actors/OnceWarning.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"

namespace game {

void OnceWarning::Warn(const engine::Component& owner, std::string_view subject, std::string_view why) {
  if (std::find(subjects_.begin(), subjects_.end(), subject) != subjects_.end()) return;
  // Stored as an owned string, because the view may point into a caller's temporary.
  subjects_.emplace_back(subject);
  engine::Log::Warning(owner.className() + " on '" + owner.sceneObject().Path() + "': " + std::string(why));
}

}  // namespace game
