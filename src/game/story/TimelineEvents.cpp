/*
 * Turns the enabling and disabling of a cutscene's content into its start and end. Both handlers
 * update the TimelineManager's skip button, subtitles and control lock first, then invoke their
 * event list, which runs even without a manager.
 */
#include "game/story/TimelineEvents.h"

#include "game/story/TimelineManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Text.h"

namespace game {

namespace {
engine::ui::Text* SubtitleLabel(engine::SceneObject& subtitles) {
  return subtitles.GetComponentInChildren<engine::ui::Text>(true);
}
// While its scene is torn down nothing ends: the HUD and the lists' targets are going too.
bool Unloading(const engine::SceneObject& object) {
  // The scene is read from the topmost parent, so the climb has to finish first. An object without
  // a scene does not count as unloading.
  const engine::SceneObject* root = &object;
  while (root->parent()) root = root->parent();
  return root->scene() && root->scene()->unloading();
}
}  // namespace

void TimelineEvents::OnEnable() {
  TimelineManager* manager = TimelineManager::Instance();
  if (manager) {
    manager->SkipButtonHadler(SkipAble);
    if (engine::SceneObject* subtitles = manager->Subtitles.Get()) {
      subtitles->SetActive(true);
      // Clears a line left by an earlier cutscene, which would otherwise show until a new one is
      // written.
      if (engine::ui::Text* label = SubtitleLabel(*subtitles)) label->text.clear();
    }
    manager->isTimeLine(true);
  }
  // Invoked last, so its handlers find the controls already locked.
  OnTimelineStart.Invoke();
}

void TimelineEvents::OnDisable() {
  // Leaves before the event list too, so OnTimelineEnd does not fire on a scene unload.
  if (Unloading(sceneObject())) return;
  TimelineManager* manager = TimelineManager::Instance();
  if (manager) {
    manager->SkipButtonHadler(false);
    if (engine::SceneObject* subtitles = manager->Subtitles.Get()) subtitles->SetActive(false);
    manager->isTimeLine(false);
  }
  OnTimelineEnd.Invoke();
}

void TimelineEvents::Register(engine::ComponentRegistry& registry) {
  registry.Add<TimelineEvents>("TimelineEvents")
      .Field("SkipAble", &TimelineEvents::SkipAble)
      .Field("OnTimelineStart", &TimelineEvents::OnTimelineStart)
      .Field("OnTimelineEnd", &TimelineEvents::OnTimelineEnd);
}

}  // namespace game
