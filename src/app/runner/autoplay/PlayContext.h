#pragma once

#include <iosfwd>
#include <set>
#include <string>

#include "app/runner/autoplay/AutoplayOptions.h"
#include "platform/core/Random.h"

namespace engine {
class Engine;
class SceneObject;
namespace input {
class Input;
}
}  // namespace engine

namespace game {
class Activity;
class UIManager;
}  // namespace game

namespace runner {

// What the situation players share while a level plays: the engine, the fingers (widget events
// as a finger gives them, named axes and buttons as the on-screen controls feed them), the
// autoplayer's own random source, and the level's clock. Lives for one autoplay run.
class PlayContext {
 public:
  PlayContext(engine::Engine& engine, engine::input::Input& input, const AutoplayOptions& options);

  engine::Engine& engine() const { return engine_; }
  const AutoplayOptions& options() const { return options_; }
  engine::Random& random() { return random_; }

  // Game seconds since the level started.
  double now() const;
  void StartLevelClock();

  // The live activity and the HUD manager, refreshed every frame by the autoplayer.
  game::Activity* activity = nullptr;
  game::UIManager* ui = nullptr;

  // A tap on the widget; false when nothing on it takes it (inactive, not interactable).
  bool Click(engine::SceneObject* widget);
  // A finger goes down on / lifts from the widget.
  bool Press(engine::SceneObject* widget);
  bool Release(engine::SceneObject* widget);
  // Feeds a named axis or button until set again or ReleaseControls.
  void SetAxis(const std::string& name, float value);
  void SetButton(const std::string& name, bool down);
  // Every axis back to 0 and every button up: the thumbs leave the screen.
  void ReleaseControls();

  // Writes "autoplay: SECONDS s: TEXT" where the autoplayer traces to (if anywhere).
  void Note(const std::string& text);
  std::ostream* trace = nullptr;

  // True with probability `p`.
  bool Chance(double p);
  // A reaction delay: the chosen reaction time, give or take a quarter.
  double ReactionDelay();

 private:
  engine::Engine& engine_;
  engine::input::Input& input_;
  const AutoplayOptions& options_;
  engine::Random random_;
  double levelStart_ = 0;
  std::set<std::string> axes_, buttons_;
};

}  // namespace runner
