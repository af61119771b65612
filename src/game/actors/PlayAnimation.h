#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class ComponentRegistry;
}  // namespace engine

namespace game {

// Switches two animators between the states "Scan" and "none", each by a direct jump.
class PlayAnimation : public engine::Component {
 public:
  engine::Handle<engine::Animator> anim;
  engine::Handle<engine::Animator> red_anim;

  void AnimPlay();
  void StopPlay();
  void RedAnimPlay();
  void RedStopPlay();

  static void Register(engine::ComponentRegistry& registry);

 private:
  void Jump(engine::Animator* animator, const char* field, const char* state);
};

}  // namespace game
