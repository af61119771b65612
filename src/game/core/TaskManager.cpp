/*
 * Counts collected items and swaps the counter label for the task object once enough are in.
 * CurrentProgress adds one and rewrites the label. Update compares the two counts every frame and
 * makes the swap.
 */
#include "game/core/TaskManager.h"

#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/SceneObject.h"

namespace game {

TaskManager::TaskManager() { ReceiveCallbacks(engine::kUpdate); }

void TaskManager::CurrentProgress() {
  TaskDone += 1;
  UpdateText();
}

void TaskManager::UpdateText() {
  // With RequiredTask 5 and TaskDone 2 the label reads "Items Left: 3".
  if (engine::ui::Text* label = Items.Get()) label->text = "Items Left: " + std::to_string(RequiredTask - TaskDone);
}

void TaskManager::Update() {
  // A required count of 0 is met at the first update. Once the count is reached, the steps below
  // repeat every frame.
  if (TaskDone < RequiredTask) return;
  if (engine::SceneObject* task = Task.Get()) task->SetActive(true);
  if (engine::ui::Text* label = Items.Get()) label->gameObject().SetActive(false);
}

void TaskManager::Register(engine::ComponentRegistry& registry) {
  registry.Add<TaskManager>("TaskManager")
      .Field("Task", &TaskManager::Task)
      .Field("TaskDone", &TaskManager::TaskDone)
      .Field("RequiredTask", &TaskManager::RequiredTask)
      .Field("Items", &TaskManager::Items)
      .Operation("CurrentProgress", &TaskManager::CurrentProgress)
      .Operation("UpdateText", &TaskManager::UpdateText);
}

}  // namespace game
