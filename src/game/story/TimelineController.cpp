/*
 * Starts cutscenes by one of two routes. Play hands the chosen cutscene to the TimelineManager,
 * which uses its own player; PlayThisTimeline remembers the given player in cutsceneDirector, arms
 * the skip button and plays this component's own asset. SkipCutscene acts only on that remembered
 * player, so it does not follow a cutscene started through Play.
 */
#include "game/story/TimelineController.h"

#include "game/story/TimelineManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"

namespace game {

void TimelineController::Play() {
  if (TimelineManager* manager = TimelineManager::Instance()) manager->PlayFromTimelines(Cutscene);
  else
    engine::Log::Warning("TimelineController on '" + sceneObject().Path() + "': no TimelineManager in the scene");
}

void TimelineController::PlayThisTimeline(engine::timeline::TimelinePlayer* player) {
  if (!player) {
    engine::Log::Warning("TimelineController on '" + sceneObject().Path() + "': PlayThisTimeline needs a player");
    return;
  }
  cutsceneDirector = engine::Handle<engine::timeline::TimelinePlayer>(player);
  if (engine::ui::Button* skip = SkipButton.Get()) {
    // Handlers left from an earlier cutscene would otherwise also run on the click and could move
    // another player.
    skip->onClick.RemoveAllListeners();
    skip->onClick.AddListener(*this, &TimelineController::SkipCutscene);
  } else {
    // Only skipping is lost without the button; the cutscene still plays.
    engine::Log::Error("NoSkipButtton");
  }
  player->Play(OverideThisTimeline);
}

void TimelineController::SkipCutscene() {
  // A 12 s timeline jumps to 11.8 s, so its last moments still play.
  if (engine::timeline::TimelinePlayer* player = cutsceneDirector.Get()) player->SetTime(player->duration() - 0.2);
}

void TimelineController::Register(engine::ComponentRegistry& registry) {
  registry.Add<TimelineController>("TimelineController")
      .Field("Cutscene", &TimelineController::Cutscene)
      .Field("OverideThisTimeline", &TimelineController::OverideThisTimeline)
      .Field("SkipButton", &TimelineController::SkipButton)
      .Field("cutsceneDirector", &TimelineController::cutsceneDirector)
      .Operation("Play", &TimelineController::Play)
      .Operation("PlayThisTimeline", &TimelineController::PlayThisTimeline)
      .Operation("SkipCutscene", &TimelineController::SkipCutscene);
}

}  // namespace game
