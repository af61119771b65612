/*
 * Counts collected items and compares the count with the required number on each Update.
 * CurrentProgress changes only the count and the label; revealing Task and hiding the label wait
 * for Update.
 */
#include "game/core/TaskManager.h"
#include "game/core/SaturatingInt.h"

#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace game {

TaskManager::TaskManager() { ReceiveCallbacks(engine::kUpdate); }

void TaskManager::CurrentProgress() {
  TaskDone = SaturatingAdd(TaskDone, 1, "the tasks done");
  UpdateText();
}

void TaskManager::UpdateText() {
  // Counting past the target goes negative: 5 required and 7 done gives "Items Left: -2".
  if (engine::ui::Text* label = Items.Get())
    label->text =
        "Items Left: " + std::to_string(SaturatingInt(std::int64_t{RequiredTask} - TaskDone, "the items left"));
}

void TaskManager::Update() {
  // A RequiredTask of 0 passes at once. Nothing records that the goal was reached, so both objects
  // are set again on every later Update.
  if (TaskDone < RequiredTask) return;
  if (engine::SceneObject* task = Task.Get()) task->SetActive(true);
  if (engine::ui::Text* label = Items.Get()) label->sceneObject().SetActive(false);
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
