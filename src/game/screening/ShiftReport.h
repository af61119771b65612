#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

namespace game {

class Tasks;

// The figures of a screening for its end panels: passengers, mistakes, the time the shift took.
// The activity's start calls Began (the clock starts), each wrong verdict Mistake; the completion
// calls Completed with the activity's tallies, which fills `labels` and shows `celebration`; a
// failure calls Failed, which fills the labels only. Time is game time, so a pause does not count.
class ShiftReport : public engine::Component {
 public:
  std::vector<engine::Handle<engine::ui::Text>> labels;  // each gets the whole summary
  engine::Handle<engine::SceneObject> celebration;       // shown on success
  int mistakes = 0;                                      // runtime
  double startedAt = -1;                                 // runtime: game time of Began; -1 before it

  void Began();
  void Mistake();
  void Completed(Tasks* tasks);
  void Failed(Tasks* tasks);
  // "Passengers 3   Mistakes 1   Time 01:42" for the given tallies (none: no passenger count).
  std::string Summary(const Tasks* tasks) const;

  static void Register(engine::ComponentRegistry& registry);

 private:
  void Fill(const Tasks* tasks);
};

}  // namespace game
