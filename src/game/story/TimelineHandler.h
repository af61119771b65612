#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class ComponentRegistry;
struct AnimatorController;
}  // namespace engine

namespace game {

// On a character that cutscenes animate: hands it to the sequencer (its own state machine's
// controller comes off, so that the cutscene's animation tracks alone pose it, and its foot
// grounding stops) and back. Everything is cached from its own object when it wakes.
class TimelineHandler : public engine::Component {
 public:
  std::string AnimationController;               // path of the controller put back, runtime
  engine::Handle<engine::Animator> m_Animation;  // runtime
  engine::Handle<engine::Component> grounder;    // the foot-grounding IK, may be absent; runtime

  void Awake() override;
  void IsTimeLine(bool on);

  static void Register(engine::ComponentRegistry& registry);

 private:
  std::shared_ptr<const engine::AnimatorController> controller_;  // the asset put back
};

}  // namespace game
