/*
 * Keeps a list of one engine's enabled animators and evaluates them each frame. A static list of
 * systems lets an animator find the one for its engine, which it joins when enabled and leaves
 * when disabled. The entries are handles, so an animator that is gone reads as null, and no slot
 * is removed while a walk over the list is running.
 */
#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {

std::vector<AnimationSystem*>& Systems() {
  static std::vector<AnimationSystem*> systems;
  return systems;
}

}  // namespace

AnimationSystem::AnimationSystem(Engine& engine, AnimatorAssets* assets) : engine_(engine), assets_(assets) {
  // Listed first, because Track below makes animators look this system up through Of to load their
  // controllers.
  Systems().push_back(this);
  engine_.AddSystem(this);
  // Animators enabled before the system existed.
  std::vector<Animator*> found = engine_.FindObjectsOfType<Animator>();
  for (Animator* a : found)
    if (a->isActiveAndEnabled()) Track(*a);
}

AnimationSystem::~AnimationSystem() {
  engine_.RemoveSystem(this);
  auto& systems = Systems();
  systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

AnimationSystem* AnimationSystem::Of(const Engine& engine) {
  for (AnimationSystem* s : Systems())
    if (&s->engine_ == &engine) return s;
  return nullptr;
}

void AnimationSystem::Track(Animator& animator) {
  Handle<Animator> handle(&animator);
  // Tracking an animator already listed keeps its one entry and its place, and only tries the
  // binding again.
  if (std::find(animators_.begin(), animators_.end(), handle) == animators_.end()) animators_.push_back(handle);
  animator.BindFromPath();
}

void AnimationSystem::Untrack(Animator& animator) {
  Handle<Animator> handle(&animator);
  // Erasing during a walk would shift later entries down: with index 2 running and entry 1 erased,
  // entry 3 would move to 2 and be skipped. The slot is emptied instead.
  if (walks_ > 0) {
    std::replace(animators_.begin(), animators_.end(), handle, Handle<Animator>());
  } else {
    animators_.erase(std::remove(animators_.begin(), animators_.end(), handle), animators_.end());
  }
}

std::size_t AnimationSystem::trackedCount() const {
  return static_cast<std::size_t>(
      std::count_if(animators_.begin(), animators_.end(), [](const Handle<Animator>& h) { return h.Alive(); }));
}

void AnimationSystem::Animate(Engine& engine) {
  const float deltaTime = engine.time().deltaTime;
  const std::int64_t frame = engine.time().frameCount;
  // By index, without a copy (a steady frame allocates nothing): an animator enabled during the
  // walk is evaluated later in it; one disabled again and re-enabled is still evaluated once.
  ++walks_;
  for (std::size_t i = 0; i < animators_.size(); ++i) {
    Animator* a = animators_[i].Get();
    if (!a || !a->isActiveAndEnabled() || a->evaluatedFrame_ == frame) continue;
    a->evaluatedFrame_ = frame;
    a->Evaluate(deltaTime);
  }
  // Only the outermost walk compacts the list; a nested one would move entries under the outer
  // index.
  if (--walks_ == 0)
    animators_.erase(
        std::remove_if(animators_.begin(), animators_.end(), [](const Handle<Animator>& h) { return !h.Alive(); }),
        animators_.end());
}

void AnimationSystem::LowMemory(Engine&) {
  if (assets_) assets_->DropLoaded();
}

}  // namespace engine
