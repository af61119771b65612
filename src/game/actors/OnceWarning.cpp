#include "game/actors/OnceWarning.h"

#include <algorithm>

#include "platform/Component.h"
#include "platform/Log.h"
#include "platform/SceneObject.h"

namespace game {

void OnceWarning::Warn(const engine::Component& owner, std::string_view subject, std::string_view why) {
  if (std::find(subjects_.begin(), subjects_.end(), subject) != subjects_.end()) return;
  subjects_.emplace_back(subject);
  engine::Log::Warning(owner.className() + " on '" + owner.gameObject().Path() + "': " + std::string(why));
}

}  // namespace game
