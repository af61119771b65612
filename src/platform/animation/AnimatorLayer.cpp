/*
 * Plays one layer of a controller for one Animator: chooses states, cross-fades between them,
 * advances their time and calls their hooks. DecideAfresh records a switch in decision_, and
 * CarryOut later performs it and runs the enter and exit hooks. At most two states play at once,
 * current_ and, during a fade, next_, which takes over in EndFade. Bind must come first, since the
 * other steps index per-state lists that it sizes.
 */
#include "platform/animation/AnimatorLayer.h"

#include <array>
#include <optional>

#include <algorithm>
#include <cmath>
#include <exception>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorParameters.h"
#include "platform/animation/HookRegistry.h"
#include "platform/animation/StateHook.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Log.h"

namespace engine {

struct AnimatorLayer::HookInstance {
  std::unique_ptr<StateHook> hook;
  const HookClass* cls = nullptr;
};

// Defaulted here, where HookInstance is complete, because hooks_ must be able to move and destroy
// its elements.
AnimatorLayer::AnimatorLayer() = default;
AnimatorLayer::~AnimatorLayer() = default;
AnimatorLayer::AnimatorLayer(AnimatorLayer&&) noexcept = default;
AnimatorLayer& AnimatorLayer::operator=(AnimatorLayer&&) noexcept = default;

// Keeps a pointer into `controller`, which must stay alive and unmoved while bound. Old hook
// instances are dropped without their exit hooks being called.
void AnimatorLayer::Bind(const AnimatorController& controller, int index, Animator& owner) {
  def_ = &controller.layers[static_cast<std::size_t>(index)];
  index_ = index;
  weight_ = def_->weight;
  hooks_.clear();
  hooks_.resize(def_->states.size());
  // Clip velocities are forgotten here, so SetClipVelocity has to be called again after a new
  // Bind.
  clipVelocity_.assign(def_->states.size(), std::nullopt);
  for (std::size_t s = 0; s < def_->states.size(); ++s)
    for (const auto& def : def_->states[s].hooks) {
      FieldContext ctx;
      ctx.pointer = def.pointer + "/fields";
      std::unique_ptr<StateHook> hook = def.cls->Instantiate(def.fields, ctx);
      if (!hook) {
        // The parser made the same instance once, so only a registry changed since can get here.
        Log::Error(owner.Describe() + ": state hook " + def.cls->name + " at " + controller.file + ":" +
                   ctx.errorPointer + " is left out: " + ctx.error);
        continue;
      }
      hooks_[s].push_back(HookInstance{std::move(hook), def.cls});
    }
  Reset();
}

// Returns to the moment before first entry without calling exit hooks. The weight, hook instances
// and clip velocities are kept.
void AnimatorLayer::Reset() {
  current_ = Playing{};
  current_.state = def_ ? def_->defaultState : -1;
  next_ = Playing{};
  started_ = false;
  needsEntry_ = true;
  fading_ = false;
  fadeSeconds_ = fadeProgress_ = 0;
  request_ = decision_ = Switching{};
  quiet_ = false;
}

void AnimatorLayer::RequestPlay(int state, float normalizedTime) {
  request_ = Switching{Switching::Jump, state, normalizedTime, 0};
}

void AnimatorLayer::RequestCrossFade(int state, float normalizedDuration, float normalizedTimeOffset) {
  request_ = Switching{Switching::Fade, state, normalizedTimeOffset, std::max(0.0f, normalizedDuration)};
}

void AnimatorLayer::SetWeight(float weight) { weight_ = std::clamp(weight, 0.0f, 1.0f); }

float AnimatorLayer::fadeWeight() const { return fading_ ? static_cast<float>(std::min(fadeProgress_, 1.0)) : 0.0f; }

// Tells whether the mark lies between the last check and the current time. For a looping state
// with exit time 0.75, checked from 0.9 to 1.8, the mark becomes 0.75 + ceil(0.15) = 1.75, so it
// is reached.
bool AnimatorLayer::ExitTimeReached(const Playing& p, float exitTime) const {
  double at = exitTime;
  if (StateDef(p.state).loop && exitTime < 1) {
    // The first loop's mark at or after the start of the window.
    at = exitTime + std::max(0.0, std::ceil(p.checkedFrom - exitTime));
    // A window that starts exactly on a mark has already counted it. Moving to the next loop's
    // mark keeps a long step from missing that one.
    if (!p.checkInclusive && at <= p.checkedFrom) at += 1;
  }
  const bool afterStart = p.checkInclusive ? p.checkedFrom <= at : p.checkedFrom < at;
  return afterStart && at <= p.time;
}

// First entry wins over a request, and a request over transitions. Playback does not change here,
// though triggers are consumed and the exit-time window moves on.
void AnimatorLayer::DecideAfresh(AnimatorParameters& parameters) {
  decision_ = Switching{};
  if (!def_) return;
  if (needsEntry_) {
    needsEntry_ = false;
    // A request made before the first evaluation starts the layer in its state instead.
    decision_ = Switching{Switching::Jump, def_->defaultState, 0, 0};
    if (request_.kind != Switching::None) decision_.state = request_.state;
    // kKeepTime has no meaning before anything plays, so the time stays 0. A cross-fade requested
    // this early becomes a plain jump to its offset.
    if (request_.kind == Switching::Jump && request_.time != kKeepTime) decision_.time = request_.time;
    if (request_.kind == Switching::Fade) decision_.time = request_.time;
    request_ = Switching{};
    return;
  }
  if (request_.kind != Switching::None) {
    decision_ = request_;
    request_ = Switching{};
    return;
  }
  // A request can interrupt a fade, but a transition cannot.
  if (fading_) return;
  const AnimatorController::Transition* fired = nullptr;
  bool waitsForTime = false;  // a transition whose conditions hold waits for its exit time
  // Transitions from any state are tried before those of the current state; within a pass the
  // first in file order wins.
  for (int pass = 0; pass < 2 && !fired; ++pass) {
    const int source = pass == 0 ? AnimatorController::kFromAnyState : current_.state;
    for (const auto& t : def_->transitions) {
      // Skipping the state already playing keeps such a transition from spending triggers or
      // blocking a later one.
      if (t.from != source || t.to == current_.state) continue;
      if (!parameters.HoldsAll(t)) continue;
      if (t.hasExitTime && !ExitTimeReached(current_, t.exitTime)) {
        waitsForTime = true;
        continue;
      }
      fired = &t;
      break;
    }
  }
  current_.checkedFrom = current_.time;
  current_.checkInclusive = false;
  // When nothing waits for time, only another state or a parameter change can alter the answer, so
  // both are noted.
  quiet_ = !fired && !waitsForTime;
  quietState_ = current_.state;
  quietVersion_ = parameters.version();
  if (!fired) return;
  parameters.ConsumeTriggers(*fired);
  decision_ = Switching{Switching::Fade, fired->to, fired->offset, fired->duration};
}

AnimatorLayer::Playing AnimatorLayer::Start(int state, float time) const {
  Playing p;
  p.state = state;
  p.time = time;
  p.checkedFrom = time;
  p.checkInclusive = true;
  p.entered = true;
  return p;
}

void AnimatorLayer::CarryOut(Animator& animator) {
  const Switching d = decision_;
  decision_ = Switching{};
  if (d.kind == Switching::Jump || !started_) {
    // A jump without a time to the state already playing does nothing, but during a fade it ends
    // the fade and restarts that state at 0.
    if (started_ && d.time == kKeepTime && d.state == current_.state && !fading_) return;
    // A state that stops is still reported as playing while its exit hooks run.
    if (started_) {
      CallHooks(animator, current_.state, HookPhase::Exit);
      if (fading_) CallHooks(animator, next_.state, HookPhase::Exit);
    }
    fading_ = false;
    current_ = Start(d.state, d.time == kKeepTime ? 0.0f : d.time);
    started_ = true;
    CallHooks(animator, current_.state, HookPhase::Enter);
    return;
  }
  if (fading_ ? d.state == next_.state : d.state == current_.state) return;
  if (fading_) {
    // A new fade first completes the running one.
    CallHooks(animator, current_.state, HookPhase::Exit);
    // When a fade from A to B is interrupted by one to C, A exits and B, keeping its time, becomes
    // the source.
    current_ = next_;
    fading_ = false;
    if (d.state == current_.state) return;
  }
  next_ = Start(d.state, d.time);
  // A duration of 0.25 on a 2 second state gives 0.5 seconds; speed and blended length play no
  // part.
  fadeSeconds_ = static_cast<double>(d.duration) * StateDef(current_.state).length;
  fadeProgress_ = 0;
  fading_ = true;
  CallHooks(animator, next_.state, HookPhase::Enter);
}

glm::vec3 AnimatorLayer::StepMoving(Playing& p, double deltaSeconds, const AnimatorParameters& parameters) const {
  const auto& s = StateDef(p.state);
  double length = s.length;
  const std::optional<glm::vec3>* velocity =
      s.rootVelocity ? &s.rootVelocity : &clipVelocity_[static_cast<std::size_t>(p.state)];
  std::optional<glm::vec3> blended;
  if (s.blendTree) {
    const auto& tree = *s.blendTree;
    glm::vec2 point(0.0f);
    for (std::size_t i = 0; i < tree.parameters.size() && i < 2; ++i)
      point[static_cast<int>(i)] = parameters.GetFloat(tree.parameters[i]);
    std::array<float, AnimatorController::BlendTree::kMaxMotions> weights;
    tree.Weights(point, weights);
    blended = glm::vec3(0.0f);
    double blendedLength = 0;
    for (std::size_t i = 0; i < tree.motions.size() && i < weights.size(); ++i) {
      *blended += tree.motions[i].rootVelocity * weights[i];
      // Equal weights on loops of 1 and 2 seconds give 1.5 seconds, so a 0.3 second step at speed
      // 1 advances normalised time by 0.2.
      blendedLength += static_cast<double>(tree.motions[i].length) * weights[i];
    }
    velocity = &blended;
    if (blendedLength > 0) length = blendedLength;
  }
  const double advance = deltaSeconds * s.speed / length;
  const double before = p.time;
  p.time += advance;
  if (!*velocity) return glm::vec3(0.0f);
  double played = advance;
  // A step from 0.9 to 1.2 counts as 0.1 of motion, and one from 0.1 to -0.2 as -0.1.
  if (!s.loop) {
    // A clip that does not loop holds its last pose past 1 (and its first before 0): no motion there.
    const double lo = std::clamp(std::min(before, p.time), 0.0, 1.0);
    const double hi = std::clamp(std::max(before, p.time), 0.0, 1.0);
    played = advance < 0 ? lo - hi : hi - lo;
  }
  return **velocity * static_cast<float>(played * length);
}

// Both states keep moving, and their displacements mix by the weight after this step: 0.1 seconds
// into a 0.5 second fade, the incoming state counts for 0.2. Reaching full weight does not end the
// fade; EndFade does.
glm::vec3 AnimatorLayer::AdvanceFade(double deltaSeconds, const AnimatorParameters& parameters) {
  glm::vec3 displacement = Step(current_, deltaSeconds, parameters);
  glm::vec3 incoming = Step(next_, deltaSeconds, parameters);
  fadeProgress_ += fadeSeconds_ > 0 ? std::max(0.0, deltaSeconds) / fadeSeconds_ : 1.0;
  return glm::mix(displacement, incoming, fadeWeight());
}

// The exit hooks run while the old state is still current. The new state's enter hooks already ran
// when the fade began.
void AnimatorLayer::EndFade(Animator& animator) {
  CallHooks(animator, current_.state, HookPhase::Exit);
  current_ = next_;
  fading_ = false;
}

// A state just entered skips its first update call; the flags are cleared afterwards so that the
// next call reaches it.
void AnimatorLayer::Update(Animator& animator) {
  if (!started_) return;
  if (!current_.entered && HasHooks(current_.state)) CallHooks(animator, current_.state, HookPhase::Update);
  if (fading_ && !next_.entered && HasHooks(next_.state)) CallHooks(animator, next_.state, HookPhase::Update);
  current_.entered = false;
  next_.entered = false;
}

void AnimatorLayer::CallHooks(Animator& animator, int state, HookPhase phase) {
  if (state < 0 || static_cast<std::size_t>(state) >= hooks_.size()) return;
  // By index: the list is fixed while bound, and a hook may not rebind its own animator.
  const auto& list = hooks_[static_cast<std::size_t>(state)];
  for (std::size_t i = 0; i < list.size(); ++i) {
    StateHook& hook = *list[i].hook;
    const char* what = phase == HookPhase::Enter    ? "OnStateEnter"
                       : phase == HookPhase::Update ? "OnStateUpdate"
                                                    : "OnStateExit";
    // Caught per hook, so one that throws neither stops the hooks after it nor leaves a switch
    // half done.
    try {
      switch (phase) {
        case HookPhase::Enter: hook.OnStateEnter(animator, index_); break;
        case HookPhase::Update: hook.OnStateUpdate(animator, index_); break;
        case HookPhase::Exit: hook.OnStateExit(animator, index_); break;
      }
    } catch (const std::exception& ex) {
      Log::Error(list[i].cls->name + "." + what + " in state '" + StateDef(state).name + "' of " + animator.Describe() +
                 " failed: " + ex.what());
    } catch (...) {
      Log::Error(list[i].cls->name + "." + what + " in state '" + StateDef(state).name + "' of " + animator.Describe() +
                 " failed");
    }
  }
}

}  // namespace engine

namespace engine {

// Used only by states without their own root velocity or blend tree; an index out of range is
// ignored.
void AnimatorLayer::SetClipVelocity(int state, std::optional<glm::vec3> velocity) {
  if (state >= 0 && static_cast<std::size_t>(state) < clipVelocity_.size())
    clipVelocity_[static_cast<std::size_t>(state)] = velocity;
}

}  // namespace engine
