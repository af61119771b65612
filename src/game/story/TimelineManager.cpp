/*
 * Plays the scene's cutscenes on one shared player and holds the screen parts that go with them.
 * PlayFromTimelines picks an asset, arms the skip button and starts the player. While the content
 * runs, its TimelineEvents calls back into SkipButtonHadler and isTimeLine to show the button and
 * lock the controls, and undoes both at the end. SkipCutscene only moves the player near the end,
 * so that this normal ending still takes place.
 */
#include "game/story/TimelineManager.h"

#include "game/core/GameManager.h"
#include "game/core/ManagerStartup.h"
#include "game/core/SingletonLookup.h"
#include "game/ui/UIManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/timeline/TimelinePlayer.h"
#include "platform/ui/Button.h"

namespace game {

engine::Handle<TimelineManager> TimelineManager::_Instance;

TimelineManager* TimelineManager::Instance() { return LookUpInstance(_Instance); }

void TimelineManager::Awake() { ClaimAndQueueInit<&TimelineManager::Init>(_Instance, this); }

void TimelineManager::Start() {
  // With InitFromGameManager set, Start does nothing and Init is left to the start-up queued in
  // Awake.
  if (!InitFromGameManager) Init();
}

// Gives the controls back, so a scene does not begin in the cutscene state.
void TimelineManager::Init() { isTimeLine(false); }

void TimelineManager::PlayFromTimelines(int index) {
  // The empty list must be refused before the clamp below, which would turn a size of 0 into index
  // -1.
  if (Custscens.empty() || index < 0) {
    engine::Log::Warning("TimelineManager: no cutscene " + std::to_string(index) + " to play (" +
                         std::to_string(Custscens.size()) + " in Custscens)");
    return;
  }
  // With 5 entries, index 9 becomes 4.
  if (static_cast<std::size_t>(index) >= Custscens.size()) index = static_cast<int>(Custscens.size()) - 1;
  engine::timeline::TimelinePlayer* director = cutsceneDirector.Get();
  if (!director) {
    engine::Log::Warning("TimelineManager.cutsceneDirector is not set: no cutscene plays");
    return;
  }
  // Armed before the cutscene starts: its TimelineEvents shows the button in the first evaluation.
  if (engine::ui::Button* skip = SkipButton.Get()) {
    // Leaves one skip handler however many cutscenes have been played, and drops one that a
    // TimelineController put on the same button.
    skip->onClick.RemoveAllListeners();
    skip->onClick.AddListener(*this, &TimelineManager::SkipCutscene);
  }
  director->Play(Custscens[static_cast<std::size_t>(index)]);
}

void TimelineManager::SkipCutscene() {
  engine::timeline::TimelinePlayer* director = cutsceneDirector.Get();
  // A 12 s cutscene jumps to 11.9 s. A late click on a stopped player leaves its time alone, but
  // the bars below still slide out.
  if (director && director->isPlaying()) director->SetTime(director->duration() - 0.1);
  if (engine::Animator* bars = CinematicBars.Get()) bars->Play("CinematicBarsOut");
}

void TimelineManager::SkipButtonHadler(bool active) {
  if (engine::ui::Button* skip = SkipButton.Get()) skip->sceneObject().SetActive(active);
}

void TimelineManager::isTimeLine(bool value) {
  if (UIManager* ui = UIManager::Instance()) ui->Focus(value);
}

void TimelineManager::SetAllTimeLineAssets() {
  engine::SceneObject* all = AllCutscenesAssets.Get();
  if (!all) return;
  // Switches off the direct children only; the parent's own active flag is not changed.
  for (const auto& child : all->children()) child->SetActive(false);
}

void TimelineManager::Register(engine::ComponentRegistry& registry) {
  // PlayFromTimelines is overloaded, so its bare member pointer would be ambiguous; the lambda
  // picks the int version.
  registry.Add<TimelineManager>("TimelineManager")
      .Field("InitFromGameManager", &TimelineManager::InitFromGameManager)
      .Field("SkipButton", &TimelineManager::SkipButton)
      .Field("cutsceneDirector", &TimelineManager::cutsceneDirector)
      .Field("Custscens", &TimelineManager::Custscens)
      .Field("AllCutscenesAssets", &TimelineManager::AllCutscenesAssets)
      .Field("CinematicBars", &TimelineManager::CinematicBars)
      .Field("Subtitles", &TimelineManager::Subtitles)
      .Operation("Init", &TimelineManager::Init)
      .Call<int>("PlayFromTimelines", [](TimelineManager& m, int index) { m.PlayFromTimelines(index); })
      .Operation("SkipCutscene", &TimelineManager::SkipCutscene)
      .Operation("SkipButtonHadler", &TimelineManager::SkipButtonHadler)
      .Operation("isTimeLine", &TimelineManager::isTimeLine)
      .Operation("SetAllTimeLineAssets", &TimelineManager::SetAllTimeLineAssets);
}

}  // namespace game
