/*
 * Collects three items one call at a time and checks, a frame later, the label that counts them
 * down and the object that appears once the count is full.
 */
#include <limits>

#include <gmock/gmock.h>

#include "GameFixture.h"
#include "game/core/Activity.h"
#include "game/core/ActivityManager.h"
#include "game/core/LevelManager.h"
#include "game/core/SaveManager.h"
#include "game/core/TaskManager.h"
#include "game/core/Util.h"
#include "game/ui/UIManager.h"
#include "platform/core/Log.h"
#include "platform/ui/Text.h"

namespace gametest {
namespace {

using engine::SceneObject;

class TaskManagerTest : public GameTest {};

TEST_F(TaskManagerTest, ShowsTheTaskOnceEnoughItemsAreCollected) {
  auto& object = Make("Collect");
  auto* tasks = object.AddComponent<game::TaskManager>();
  auto& labelObject = Make("Items");
  auto* label = labelObject.AddComponent<engine::ui::Text>();
  label->text = "authored";
  auto& done = Make("Done");
  done.SetActive(false);
  tasks->Task = &done;
  tasks->Items = label;
  tasks->RequiredTask = 3;
  LoadStaged();
  // A frame without any collected item must leave the authored text alone.
  Frames(1);
  EXPECT_EQ(label->text, "authored");
  tasks->CurrentProgress();
  tasks->CurrentProgress();
  Frames(1);
  // Two of the three required items are in, so 3 - 2 = 1 is left.
  EXPECT_EQ(label->text, "Items Left: 1");
  EXPECT_FALSE(done.activeSelf());
  tasks->CurrentProgress();
  Frames(1);
  EXPECT_TRUE(done.activeSelf());
  // The last item hides the label's object as well as showing the finished task.
  EXPECT_FALSE(labelObject.activeSelf());
}

}  // namespace
}  // namespace gametest
