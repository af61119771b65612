#include "game/ui/timer.h"

#include <cmath>

#include <fmt/format.h>

#include "platform/core/ComponentRegistry.h"

namespace game {

std::string timer::Format(float t) {
  // A countdown longer than the label can show reads as its largest value; one below -1 as zero.
  constexpr float kMaxMinutes = 99999;
  if (!(t < kMaxMinutes * 60)) return fmt::format("{:02d}:{:02d}", static_cast<int>(kMaxMinutes), 59);
  if (t < -1) t = 0;
  int minutes = static_cast<int>(std::floor(t / 60.0f));
  // rint rounds in the default mode, to nearest with halves to the even neighbour.
  int seconds = static_cast<int>(std::rint(std::fmod(t, 60.0f)));
  if (seconds == 60) {
    seconds = 0;
    minutes += 1;
  }
  return fmt::format("{:02d}:{:02d}", minutes, seconds);
}

void timer::StartTime() { StartRoutine(Countdown()); }

engine::Routine timer::Countdown() {
  float t = Time;
  // A negative start ends without raising the event.
  if (t < 0) co_return;
  for (;;) {
    if (engine::ui::Text* label = timerText.Get()) label->text = Format(t);
    t -= 1;
    co_await engine::WaitForSeconds(1);
    // Zero is shown for a second too: from 3 the label reads 3, 2, 1, 0 and the event comes after
    // 4 seconds.
    if (t < 0) {
      OnTimerEnd.Invoke();
      co_return;
    }
  }
}

void timer::Register(engine::ComponentRegistry& registry) {
  registry.Add<timer>("timer")
      .Field("timerText", &timer::timerText)
      .Field("Time", &timer::Time)
      .Field("OnTimerEnd", &timer::OnTimerEnd)
      .Operation("StartTime", &timer::StartTime);
}

}  // namespace game
