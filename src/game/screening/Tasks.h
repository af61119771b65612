#pragma once

#include <vector>

#include "game/screening/FlagList.h"
#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class WaypointsManager;

// The tallies of one screening: passengers left and tries left, shown on two labels. Hands the
// screening's passenger flags and count to the queue before the first frame. No passengers left
// while tries remain runs Finished; no tries left runs failed; either stops game time. Its object
// is tagged "task", which is how the queue finds it.
class Tasks : public engine::Component {
 public:
  engine::Handle<WaypointsManager> w_Manager;    // the queue that receives the flags and the count
  engine::Handle<engine::ui::Text> people_text;  // passengers left
  engine::Handle<engine::ui::Text> tries_text;   // tries left
  engine::EventList Finished;                    // no passengers left while tries remain
  engine::EventList failed;                      // tries ran out
  FlagList Suspicious;                           // per passenger creation index; at least `count` entries
  FlagList Drops;                                // per passenger creation index; at least `count` entries
  int current_people = 0;                        // passengers left; starts at `count`
  int count = 0;                                 // passengers in this screening
  int tries = 0;                                 // tries left; the screening fails at 0 or below

  // Shows both tallies and hands the flags and the count to the queue.
  void Start() override;

  // One try less.
  void TaskReducer();
  // One passenger less; while tries remain, also TaskCompleted.
  void PeopleReducer();
  // Ends the screening successfully when exactly no passengers are left.
  void TaskCompleted();

  static void Register(engine::ComponentRegistry& registry);

 private:
  static void Show(const engine::Handle<engine::ui::Text>& label, int value);
  void StopGameTime();
};

}  // namespace game
