#pragma once

#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

namespace engine {
class AnimatorAssets;
class Engine;
}  // namespace engine

namespace engine::timeline {

class TimelineAssets;
class TimelinePlayer;

// Evaluates the timeline players of one engine in its animation phase: every enabled player on an
// active object that plays, once per frame, in the order they were enabled, over the frame's
// scaled deltaTime. Make it before the AnimationSystem, so that the states an animation track asks
// for are taken by the animators in the same frame.
//
// Joins the engine at construction and leaves it when destroyed (before the engine). `assets`
// and `animators` (either may be nullptr) must outlive it.
class TimelineSystem : public EngineSystem {
 public:
  TimelineSystem(Engine& engine, TimelineAssets* assets, AnimatorAssets* animators);
  ~TimelineSystem() override;
  TimelineSystem(const TimelineSystem&) = delete;
  TimelineSystem& operator=(const TimelineSystem&) = delete;

  static TimelineSystem* Of(const Engine& engine);

  TimelineAssets* assets() const { return assets_; }
  AnimatorAssets* animators() const { return animators_; }
  void Animate(Engine& engine) override;

  void Track(TimelinePlayer& player);
  void Untrack(TimelinePlayer& player);

 private:
  Engine& engine_;
  TimelineAssets* assets_;
  AnimatorAssets* animators_;
  std::vector<Handle<TimelinePlayer>> players_;
  int walks_ = 0;
};

}  // namespace engine::timeline
