/*
 * Counts mistakes and the game time since Began, and writes both as one line of text into the
 * labels. Both endings go through Fill, which takes its text from Summary; only success also shows
 * the celebration object. Summary reads the clock at the moment it is called.
 */
#include "game/screening/ShiftReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/screening/Tasks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace game {

void ShiftReport::Began() {
  startedAt = engine().time().time;
  mistakes = 0;
}

void ShiftReport::Mistake() { ++mistakes; }

std::string ShiftReport::Summary(const Tasks* tasks) const {
  // Before Began the time reads 00:00, and a clock that lies before startedAt also gives 0 instead
  // of a negative time.
  const double seconds = startedAt < 0 ? 0.0 : std::max(0.0, engine().time().time - startedAt);
  // Rounded before the split, so 101.6 s becomes 102 and shows as 01:42. Minutes do not roll over
  // into hours: 3725 s shows as 62:05.
  const long whole = std::lround(seconds);
  char time[48];  // room for any two longs: the compiler checks the widest case
  std::snprintf(time, sizeof time, "%02ld:%02ld", whole / 60, whole % 60);
  std::string text;
  if (tasks) text = "Passengers " + std::to_string(tasks->count) + "   ";
  return text + "Mistakes " + std::to_string(mistakes) + "   Time " + time;
}

void ShiftReport::Fill(const Tasks* tasks) {
  const std::string text = Summary(tasks);
  for (const auto& label : labels)
    if (engine::ui::Text* t = label.Get()) t->text = text;
}

void ShiftReport::Completed(Tasks* tasks) {
  Fill(tasks);
  if (engine::SceneObject* party = celebration.Get()) party->SetActive(true);
}

void ShiftReport::Failed(Tasks* tasks) { Fill(tasks); }

void ShiftReport::Register(engine::ComponentRegistry& registry) {
  registry.Add<ShiftReport>("ShiftReport")
      .Field("labels", &ShiftReport::labels)
      .Field("celebration", &ShiftReport::celebration)
      .Field("mistakes", &ShiftReport::mistakes)
      .Operation("Began", &ShiftReport::Began)
      .Operation("Mistake", &ShiftReport::Mistake)
      .Operation("Completed", &ShiftReport::Completed)
      .Operation("Failed", &ShiftReport::Failed);
}

}  // namespace game
