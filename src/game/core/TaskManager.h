#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/Text.h"

namespace engine {
class ComponentRegistry;
class SceneObject;
}  // namespace engine

namespace game {

// A collect-items counter for an activity's content.
class TaskManager : public engine::Component {
 public:
  engine::Handle<engine::SceneObject> Task;  // shown once the count is reached
  int TaskDone = 0;
  int RequiredTask = 0;
  engine::Handle<engine::ui::Text> Items;  // remaining count; hidden once the count is reached

  TaskManager();
  void CurrentProgress();  // one item collected
  void UpdateText();       // "Items Left: " and the remaining count
  void Update() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
