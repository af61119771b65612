/*
 * Turns the end of a countdown into one run of an event list, then picks the reward list by
 * whether that end came first.
 */
#include "game/screening/ShiftClock.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace game {

void ShiftClock::TimeUp() {
  if (timeUp || !sceneObject().activeInHierarchy()) return;
  // Set before the event runs, so a listener that calls TimeUp again returns at once.
  timeUp = true;
  OnTimeUp.Invoke();
}

void ShiftClock::PayReward() { (timeUp ? OnCompleteLate : OnCompleteInTime).Invoke(); }

void ShiftClock::Register(engine::ComponentRegistry& registry) {
  registry.Add<ShiftClock>("ShiftClock")
      .Field("OnTimeUp", &ShiftClock::OnTimeUp)
      .Field("OnCompleteInTime", &ShiftClock::OnCompleteInTime)
      .Field("OnCompleteLate", &ShiftClock::OnCompleteLate)
      .Field("timeUp", &ShiftClock::timeUp)
      .Operation("TimeUp", &ShiftClock::TimeUp)
      .Operation("PayReward", &ShiftClock::PayReward);
}

}  // namespace game
