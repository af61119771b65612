#pragma once

#include "platform/core/Component.h"
#include "platform/core/EventList.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

// What the end of a screening's countdown means for one activity. Each screening runs its own
// countdown (its length is the shift's) on the HUD's label and calls TimeUp on its clock; only the
// clock of the activity being played (its object active in the hierarchy) answers, and only once. The activity's
// completion calls PayReward, which pays the full reward while the shift is on time and the late one after.
class ShiftClock : public engine::Component {
 public:
  engine::EventList OnTimeUp;          // the end of time: a hint and a lower reward, or a failed mission
  engine::EventList OnCompleteInTime;  // the reward when the line was cleared in time
  engine::EventList OnCompleteLate;    // the reward when the time had run out first
  bool timeUp = false;                 // runtime: the countdown has ended during this activity

  void TimeUp();
  void PayReward();

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
