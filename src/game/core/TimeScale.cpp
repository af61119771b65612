/*
 * Switches the engine's time scale between 0 and 1; resuming writes 1 whatever the scale was
 * before, and waits in scaled game time stand still at 0.
 */
#include "game/core/TimeScale.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace game {

void TimeScale::ChangeTimeScale() { engine().time().timeScale = 0; }

void TimeScale::NormalTimeScale() { engine().time().timeScale = 1; }

void TimeScale::Register(engine::ComponentRegistry& registry) {
  registry.Add<TimeScale>("TimeScale")
      .Operation("ChangeTimeScale", &TimeScale::ChangeTimeScale)
      .Operation("NormalTimeScale", &TimeScale::NormalTimeScale);
}

}  // namespace game
