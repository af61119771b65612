#pragma once

#include <string>
#include <vector>

#include "game/story/Cutscene.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class ComponentRegistry;
class SceneObject;
namespace ui {
class Button;
}
namespace timeline {
class TimelinePlayer;
}
}  // namespace engine

namespace game {

// One per gameplay scene: the shared cutscene player, the game's cutscenes, the skip button, the
// cinematic bars and the subtitle label. A cutscene's start and end are marked by the
// TimelineEvents inside its content, which the cutscene's own activation track switches.
class TimelineManager : public engine::Component {
 public:
  static engine::Handle<TimelineManager> _Instance;

  bool InitFromGameManager = true;
  engine::Handle<engine::ui::Button> SkipButton;
  engine::Handle<engine::timeline::TimelinePlayer> cutsceneDirector;
  std::vector<std::string> Custscens;  // timeline asset paths, indexed by Cutscene
  engine::Handle<engine::SceneObject> AllCutscenesAssets;
  engine::Handle<engine::Animator> CinematicBars;  // has the state "CinematicBarsOut"
  engine::Handle<engine::SceneObject> Subtitles;   // carries the subtitle label

  static TimelineManager* Instance();

  void Init();
  // Plays Custscens[index] (the last entry for an index past the end) and arms the skip button.
  void PlayFromTimelines(int index);
  void PlayFromTimelines(Cutscene cutscene) { PlayFromTimelines(static_cast<int>(cutscene)); }
  // Jumps the player to 0.1 s before the end (the cutscene still ends normally) and slides the bars out.
  void SkipCutscene();
  void SkipButtonHadler(bool active);
  // Takes the on-screen controls away (true) or gives them back.
  void isTimeLine(bool value);
  void SetAllTimeLineAssets();

  void Awake() override;
  void Start() override;

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
