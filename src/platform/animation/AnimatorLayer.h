#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorParameters.h"

namespace engine {

class Animator;
class StateHook;

// The playback of one layer of one Animator: the current state, a cross-fade into the next one,
// pending Play / CrossFade requests and the layer's state hook instances. The Animator drives it
// through the phases of an evaluation (Decide, Switch, Advance, FinishFade, Update), each run for
// every layer before the next phase starts. Times are normalised: 1 is one loop of the state.
class AnimatorLayer {
 public:
  // For Play: restart at 0 unless the state already plays alone, in which case nothing happens.
  static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

  AnimatorLayer();
  ~AnimatorLayer();
  AnimatorLayer(AnimatorLayer&&) noexcept;
  AnimatorLayer& operator=(AnimatorLayer&&) noexcept;

  // Plays layer `index` of `controller`, which must outlive this object; makes the hook instances.
  void Bind(const AnimatorController& controller, int index, Animator& owner);
  // Back at the default state, entered by the next evaluation; no request, no fade.
  void Reset();

  // Taken by the next evaluation; a later request replaces an earlier one.
  void RequestPlay(int state, float normalizedTime);
  void RequestCrossFade(int state, float normalizedDuration, float normalizedTimeOffset);

  // Picks this evaluation's switch from the parameters as they are now: the first entry of the
  // default state, else a pending request, else (when not fading) the first transition that holds,
  // Any State transitions first, each list in file order. A fired transition uses up its triggers.
  void Decide(AnimatorParameters& parameters) {
    if (quiet_ && !fading_ && request_.kind == Switching::None && current_.state == quietState_ &&
        parameters.version() == quietVersion_) {
      // Nothing the transitions test changed since they last held none: they hold none now.
      decision_ = Switching{};
      current_.checkedFrom = current_.time;
      current_.checkInclusive = false;
      return;
    }
    DecideAfresh(parameters);
  }
  // After Decide: nothing to switch, no fade and no update hooks, so that Switch, FinishFade and
  // Update have nothing to do on this layer in this evaluation (Play and CrossFade from hooks are
  // taken by the next one).
  bool Settled() const { return decision_.kind == Switching::None && !fading_ && !HasHooks(current_.state); }
  // Carries out the decision: exit hooks of what stops, enter hooks of what starts.
  void Switch(Animator& animator) {
    if (decision_.kind != Switching::None) CarryOut(animator);
  }
  // Moves the times on by `deltaSeconds` of animator time; returns the root displacement of the
  // frame in local space (metres), blended by the fade weight.
  // Blend-tree states read their blend parameters from `parameters`.
  glm::vec3 Advance(double deltaSeconds, const AnimatorParameters& parameters) {
    if (!started_) return glm::vec3(0.0f);
    if (fading_) return AdvanceFade(deltaSeconds, parameters);
    return Step(current_, deltaSeconds, parameters);
  }
  // After an evaluation: this layer plays one state with no blend tree, root motion or hooks, has
  // no request, decision or fade, and its transitions held none to fire (nor one waiting on an exit
  // time) at parameter version `version`. Until a request, a reset or a parameter change, each
  // evaluation of it only moves the time on, which AdvanceSteady does alone.
  bool Steady(std::uint64_t version) const {
    return started_ && quiet_ && !fading_ && request_.kind == Switching::None && decision_.kind == Switching::None &&
           current_.state == quietState_ && quietVersion_ == version && !HasHooks(current_.state) &&
           !Moving(StateDef(current_.state), current_.state);
  }
  // What Decide and Advance do to a Steady layer: the exit-time window moves on and so does the time.
  void AdvanceSteady(double deltaSeconds) {
    current_.checkedFrom = current_.time;
    current_.checkInclusive = false;
    const auto& s = StateDef(current_.state);
    current_.time += deltaSeconds * s.speed / static_cast<double>(s.length);
  }
  // Ends a fade that has run its duration: exit hooks of the old state, which the next one replaces.
  void FinishFade(Animator& animator) {
    if (fading_ && !(fadeProgress_ < 1)) EndFade(animator);
  }
  // Update hooks of the states that play on (current first, then next), except those that entered
  // in this evaluation.
  void Update(Animator& animator);

  const AnimatorController::Layer& definition() const { return *def_; }
  // During a fade the current state is the one being left; it becomes the next one when the fade ends.
  int currentState() const { return current_.state; }
  int nextState() const { return fading_ ? next_.state : -1; }
  double currentTime() const { return current_.time; }
  double nextTime() const { return fading_ ? next_.time : 0; }
  bool inTransition() const { return fading_; }
  float fadeWeight() const;  // 0..1 share of the next state; 0 when not fading
  float weight() const { return weight_; }
  void SetWeight(float weight);
  // Root velocity of a state that states none of its own: its clip's (metres per second, local).
  void SetClipVelocity(int state, std::optional<glm::vec3> velocity);

 private:
  struct Playing {
    int state = -1;
    double time = 0;
    double checkedFrom = 0;      // exit-time window of the next Decide: (checkedFrom, time]
    bool checkInclusive = true;  // the window includes checkedFrom (the entry time)
    bool entered = false;        // entered in this evaluation
  };
  struct Switching {
    enum Kind { None, Jump, Fade } kind = None;
    int state = -1;
    float time = 0;
    float duration = 0;
  };
  struct HookInstance;
  enum class HookPhase { Enter, Update, Exit };

  const AnimatorController::State& StateDef(int state) const { return def_->states[static_cast<std::size_t>(state)]; }
  bool ExitTimeReached(const Playing& playing, float exitTime) const;
  void DecideAfresh(AnimatorParameters& parameters);
  void CarryOut(Animator& animator);
  void EndFade(Animator& animator);
  bool HasHooks(int state) const {
    return state >= 0 && static_cast<std::size_t>(state) < hooks_.size() &&
           !hooks_[static_cast<std::size_t>(state)].empty();
  }
  Playing Start(int state, float time) const;
  // Moves the time of `playing` on; returns its root displacement. A state without a blend tree
  // or root motion (most) only counts time.
  glm::vec3 Step(Playing& playing, double deltaSeconds, const AnimatorParameters& parameters) const {
    const auto& s = StateDef(playing.state);
    if (Moving(s, playing.state)) return StepMoving(playing, deltaSeconds, parameters);
    playing.time += deltaSeconds * s.speed / static_cast<double>(s.length);
    return glm::vec3(0.0f);
  }
  // A blend tree or a root velocity (its own or its clip's): more than a time to count.
  bool Moving(const AnimatorController::State& s, int state) const {
    return s.blendTree || s.rootVelocity || clipVelocity_[static_cast<std::size_t>(state)];
  }
  glm::vec3 StepMoving(Playing& playing, double deltaSeconds, const AnimatorParameters& parameters) const;
  glm::vec3 AdvanceFade(double deltaSeconds, const AnimatorParameters& parameters);
  void CallHooks(Animator& animator, int state, HookPhase phase);

  const AnimatorController::Layer* def_ = nullptr;
  int index_ = 0;
  std::vector<std::vector<HookInstance>> hooks_;        // per state; fixed once bound
  std::vector<std::optional<glm::vec3>> clipVelocity_;  // per state
  Playing current_, next_;
  bool started_ = false;  // a state has been entered since the last Reset
  bool needsEntry_ = true;
  bool fading_ = false;
  double fadeSeconds_ = 0;
  double fadeProgress_ = 0;  // 0..1
  float weight_ = 1;
  Switching request_, decision_;
  // When quiet_, the last test of the transitions found none to fire from quietState_ at
  // parameter version quietVersion_, and none waiting on an exit time with its conditions met:
  // until the state or the parameters change, testing them again finds the same.
  bool quiet_ = false;
  int quietState_ = 0;
  std::uint64_t quietVersion_ = 0;
};

}  // namespace engine
