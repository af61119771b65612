/*
 * Runs one mission from activation to its end. Enabling the object takes the UI manager and starts
 * the routine that fires OnInit after a delay; completion or failure then goes to that UI manager
 * and to the matching event list. Completion also stores a done mark under the activity's place in
 * its container. Nothing here keeps a finished state, so each call to complete or fail runs its
 * steps again.
 */
#include "game/core/Activity.h"

#include "game/core/GameManager.h"
#include "game/core/Util.h"
#include "game/ui/UIManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace game {

void Activity::Awake() {
  // Authored active so that every activity has hidden itself before the activity manager starts.
  sceneObject().SetActive(false);
}

void Activity::OnEnable() {
  UI = engine::Handle<UIManager>(UIManager::Instance());
  if (GameManager* manager = GameManager::Instance()) manager->GoogleAnalytic(name() + " Activity Start");
  StartRoutine(InitRoutine());
}

void Activity::OnActivityInit() { StartRoutine(InitRoutine()); }

engine::Routine Activity::InitRoutine() {
  // Even a delay of 0 goes through this wait. If OnActivityInit is called while it is pending,
  // OnInit fires once for each routine.
  co_await engine::WaitForSeconds(OnInitDelayTimer);
  OnInit.Invoke();
}

void Activity::ActivityComplete(float delay) { StartRoutine(DelayedCompletion(delay)); }

engine::Routine Activity::DelayedCompletion(float delay) {
  co_await engine::WaitForSeconds(delay);
  // The overload without an argument does the actual completion; passing a delay here would only
  // start another wait.
  ActivityComplete();
}

// The level number is the activity's place among the container's children (see ActivityManager).
int Activity::LevelIndex() const {
  const engine::SceneObject* container = sceneObject().parent();
  if (!container) return -1;
  const auto& siblings = container->children();
  // Matches by address and counts every sibling, so the third child gives 2. ActivityManager lists
  // the same children in the same order, which keeps its indices equal to these; reordering the
  // children moves the stored marks to other missions.
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == &sceneObject()) return static_cast<int>(i);
  return -1;
}

void Activity::ActivityComplete() {
  // Remembered for the level selection's "done" mark; unlocking the next level waits for the move on.
  if (int level = LevelIndex(); level >= 0) Util::SetLevelDone(level);
  // The panel gets the reward before the OnComplete listeners run. Without a UI manager the done
  // mark, the log entry and the event still happen.
  if (UIManager* ui = UI.Get()) ui->MissionComplete(Cash);
  if (GameManager* manager = GameManager::Instance()) manager->GoogleAnalytic(name() + " Activity Completed");
  OnComplete.Invoke();
}

// Stores nothing, so an earlier done mark survives a failed attempt.
void Activity::ActivityFailed() {
  if (UIManager* ui = UI.Get()) ui->MissionFailed();
  OnFailed.Invoke();
}

void Activity::Register(engine::ComponentRegistry& registry) {
  // ActivityComplete is registered twice under one name; the casts pick the overload for each
  // entry.
  registry.Add<Activity>("Activity")
      .Field("Cash", &Activity::Cash)
      .Field("Time", &Activity::Time)
      .Field("OnInitDelayTimer", &Activity::OnInitDelayTimer)
      .Field("OnCompleteDelayTimer", &Activity::OnCompleteDelayTimer)
      .Field("OnInit", &Activity::OnInit)
      .Field("OnComplete", &Activity::OnComplete)
      .Field("OnFailed", &Activity::OnFailed)
      .Operation("OnActivityInit", &Activity::OnActivityInit)
      .Operation("ActivityComplete", static_cast<void (Activity::*)()>(&Activity::ActivityComplete))
      .Operation("ActivityComplete", static_cast<void (Activity::*)(float)>(&Activity::ActivityComplete))
      .Operation("ActivityFailed", &Activity::ActivityFailed);
}

}  // namespace game
