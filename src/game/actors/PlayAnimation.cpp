/*
 * Gives argument-free operations for switching either of two animators, so that each can be called
 * by name with nothing to pass. All four go through Jump, which plays the state or reports the
 * empty reference.
 */
#include "game/actors/PlayAnimation.h"

#include <string>

#include "game/story/MissingReference.h"
#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"

namespace game {

// `field` is used only in the report, to name the empty handle; it must match the member the
// caller passed, since Jump sees just the pointer.
void PlayAnimation::Jump(engine::Animator* animator, const char* field, const char* state) {
  if (animator) animator->Play(state);
  else
    MissingReference::Report(*this, field, std::string("no state '") + state + "' is played");
}

void PlayAnimation::AnimPlay() { Jump(anim.Get(), "anim", "Scan"); }
void PlayAnimation::StopPlay() { Jump(anim.Get(), "anim", "none"); }
void PlayAnimation::RedAnimPlay() { Jump(red_anim.Get(), "red_anim", "Scan"); }
void PlayAnimation::RedStopPlay() { Jump(red_anim.Get(), "red_anim", "none"); }

void PlayAnimation::Register(engine::ComponentRegistry& registry) {
  registry.Add<PlayAnimation>("PlayAnimation")
      .Field("anim", &PlayAnimation::anim)
      .Field("red_anim", &PlayAnimation::red_anim)
      .Operation("AnimPlay", &PlayAnimation::AnimPlay)
      .Operation("StopPlay", &PlayAnimation::StopPlay)
      .Operation("RedAnimPlay", &PlayAnimation::RedAnimPlay)
      .Operation("RedStopPlay", &PlayAnimation::RedStopPlay);
}

}  // namespace game
