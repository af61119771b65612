#pragma once

#include <string>

#include "game/story/Cutscene.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ComponentRegistry;
namespace ui {
class Button;
}
namespace timeline {
class TimelinePlayer;
}
}  // namespace engine

namespace game {

// Starts a cutscene from an event list: one of the manager's (Play), or its own asset on a player
// it is given (PlayThisTimeline).
class TimelineController : public engine::Component {
 public:
  ::game::Cutscene Cutscene = ::game::Cutscene::DiveCatch;
  std::string OverideThisTimeline;  // asset path that PlayThisTimeline plays
  engine::Handle<engine::ui::Button> SkipButton;
  engine::Handle<engine::timeline::TimelinePlayer> cutsceneDirector;  // the player last given to PlayThisTimeline

  void Play();
  void PlayThisTimeline(engine::timeline::TimelinePlayer* player);
  // Jumps the remembered player to 0.2 s before its end.
  void SkipCutscene();

  static void Register(engine::ComponentRegistry& registry);
};

}  // namespace game
