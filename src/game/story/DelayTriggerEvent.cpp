/*
 * Waits for a given time and then invokes an event list, with or without a visible countdown.
 * TriggerEvent starts a Countdown coroutine, which keeps its remaining time in a local variable,
 * so overlapping countdowns share only the label and the list.
 */
#include "game/story/DelayTriggerEvent.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
// The engine's tolerance for "approximately equal" floats near zero.
constexpr float kNearZero = 1e-6f;

// `value` moved toward 0 by `step`, stopping at 0.
float TowardZero(float value, float step) {
  // A step larger than the rest ends at exactly 0 instead of crossing it: 0.01 less 0.02 gives 0.
  if (std::abs(value) <= step) return 0;
  return value > 0 ? value - step : value + step;
}
}  // namespace

std::string DelayTriggerEvent::Format(float seconds) {
  return std::to_string(static_cast<long long>(std::llround(seconds)));
}

void DelayTriggerEvent::TriggerEvent(float seconds) { StartRoutine(Countdown(seconds)); }

engine::Routine DelayTriggerEvent::Countdown(float seconds) {
  if (TimerText) {
    float timer = seconds;  // seconds left; never below 0
    for (;;) {
      engine::ui::Text* label = TimerText.Get();
      // The negated comparison also ends the loop for NaN. A label that disappears midway ends it
      // too, and Events then runs at once.
      if (!label || !(std::abs(timer) >= kNearZero)) break;
      label->sceneObject().SetActive(true);
      // Time is taken off before the text is set: 3 s with frames of 0.5 s shows 2.5 as "3", then
      // "2". The final "0" stays for one frame.
      timer = TowardZero(timer, engine().time().deltaTime);
      label->text = Format(timer);
      co_await engine::NextFrame();
    }
  } else {
    co_await engine::WaitForSeconds(std::isnan(seconds) ? 0.0f : seconds);
  }
  if (engine::ui::Text* label = TimerText.Get()) label->sceneObject().SetActive(false);
  Events.Invoke();
}

void DelayTriggerEvent::Register(engine::ComponentRegistry& registry) {
  registry.Add<DelayTriggerEvent>("DelayTriggerEvent")
      .Field("Events", &DelayTriggerEvent::Events)
      .Field("TimerText", &DelayTriggerEvent::TimerText)
      .Operation("TriggerEvent", &DelayTriggerEvent::TriggerEvent);
}

}  // namespace game
