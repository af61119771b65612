#include "game/GameClasses.h"

#include "game/core/Activity.h"
#include "game/core/ActivityManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelManager.h"
#include "game/core/Manager.h"
#include "game/core/SaveManager.h"
#include "game/core/TaskManager.h"
#include "game/core/TimeScale.h"
#include "game/screening/ButtonController.h"
#include "game/screening/FinalChecker.h"
#include "game/screening/Scanning.h"
#include "game/screening/Tasks.h"
#include "game/screening/WaypointsManager.h"
#include "game/screening/WaypointsPolice.h"
#include "game/screening/WaypointsSystem.h"
#include "game/ui/HudManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/timer.h"
#include "platform/ComponentRegistry.h"

namespace game {

void RegisterGameClasses(engine::ComponentRegistry& registry) {
  Manager::Register(registry);  // before its subclasses
  GameManager::Register(registry);
  TimeScale::Register(registry);
  SaveManager::Register(registry);
  Activity::Register(registry);
  ActivityManager::Register(registry);
  LevelManager::Register(registry);
  TaskManager::Register(registry);
  UIManager::Register(registry);
  timer::Register(registry);
  HudManager::Register(registry);
  WaypointsSystem::Register(registry);
  WaypointsManager::Register(registry);
  Tasks::Register(registry);
  ButtonController::Register(registry);
  Scanning::Register(registry);
  FinalChecker::Register(registry);
  WaypointsPolice::Register(registry);
}

}  // namespace game
