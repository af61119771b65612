#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
}

namespace game {

class UIManager;

// One mission of the gameplay scene: an object under the activity container whose children are the
// mission's content. It hides itself when the scene loads; the activity manager shows the chosen one.
class Activity : public engine::Component {
 public:
  int Cash = 100;                  // reward handed to the mission-complete panel
  std::string Time = "7:00 AM";    // time-of-day text; nothing reads it
  float OnInitDelayTimer = 0;      // seconds of game time between activation and OnInit
  float OnCompleteDelayTimer = 0;  // nothing reads it; the delayed completion takes its own delay
  engine::EventList OnInit;
  engine::EventList OnComplete;
  engine::EventList OnFailed;
  engine::Handle<UIManager> UI;  // taken on every activation

  // Starts another start routine; one already waiting goes on as well.
  void OnActivityInit();
  // Completes after `delay` seconds of game time, unless the activity is deactivated first.
  void ActivityComplete(float delay);
  void ActivityComplete();
  void ActivityFailed();

  void Awake() override;
  void OnEnable() override;

  static void Register(engine::ComponentRegistry& registry);

 private:
  engine::Routine InitRoutine();
  int LevelIndex() const;  // -1 outside a container
  engine::Routine DelayedCompletion(float delay);
};

}  // namespace game
