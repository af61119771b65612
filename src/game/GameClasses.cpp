#include "game/GameClasses.h"

#include "game/core/GameManager.h"
#include "game/core/Manager.h"
#include "game/core/SaveManager.h"
#include "game/core/TimeScale.h"
#include "platform/ComponentRegistry.h"

namespace game {

void RegisterGameClasses(engine::ComponentRegistry& registry) {
  Manager::Register(registry);  // before its subclasses
  GameManager::Register(registry);
  TimeScale::Register(registry);
  SaveManager::Register(registry);
}

}  // namespace game
