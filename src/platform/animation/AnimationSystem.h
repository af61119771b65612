#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/EngineSystem.h"
#include "platform/core/Handle.h"

namespace engine {

class Animator;
class AnimatorAssets;
class Engine;

// Evaluates the animators of one engine in its Animate phase (after routines): every enabled
// Animator on an active object, once per frame, in the order they were enabled, over the frame's
// scaled deltaTime. Animators find it through Of(engine) to load their controller from `assets`.
//
// Joins the engine at construction and leaves it when destroyed, so it must be destroyed before
// the engine; `assets` (may be nullptr: only controllers set in code then) must outlive it.
class AnimationSystem : public EngineSystem {
 public:
  AnimationSystem(Engine& engine, AnimatorAssets* assets);
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  // The system of `engine`, or nullptr.
  static AnimationSystem* Of(const Engine& engine);

  AnimatorAssets* assets() const { return assets_; }
  // Low memory: the controller cache goes (controllers in use stay).
  void LowMemory(Engine& engine) override;
  void Animate(Engine& engine) override;

  // Called by Animator::OnEnable / OnDisable. Tracking binds the animator's controller if needed.
  void Track(Animator& animator);
  void Untrack(Animator& animator);
  std::size_t trackedCount() const;

 private:
  Engine& engine_;
  AnimatorAssets* assets_;
  std::vector<Handle<Animator>> animators_;  // an untracked slot reads empty until the walk ends
  int walks_ = 0;
};

}  // namespace engine
