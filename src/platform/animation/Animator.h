#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/animation/AnimatorLayer.h"
#include "platform/animation/AnimatorParameters.h"
#include "platform/animation/AnimatorPose.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class ComponentRegistry;

// Plays an animator controller on its object: parameter values, the states of each layer, state
// hooks and root motion. It has no frame callbacks of its own: the AnimationSystem evaluates every
// enabled Animator on an active object once per frame, after routines (docs/animation.md has the
// order of an evaluation).
//
// The controller is the asset at the path `controller` (relative to the content folder), loaded
// through the AnimationSystem's AnimatorAssets when the Animator is first enabled; SetController
// binds one built in code instead. Without a controller every call is quietly ignored and getters
// read 0 / false / "". Parameter calls with a name the controller lacks, or of the wrong type,
// warn once per name.
class Animator : public Component {
 public:
  static constexpr float kKeepTime = AnimatorLayer::kKeepTime;

  std::string controller;        // asset path, e.g. "animators/Passenger.json"
  bool applyRootMotion = false;  // move the object by the states' root motion (unless a component takes it)
  float speed = 1;               // playback speed: animator time is scaled deltaTime x speed
  std::string clips;             // glTF file whose animation clips the states name, e.g. "models/Humanoid-clips.gltf"

  Animator();
  ~Animator() override;

  void OnEnable() override;
  void OnDisable() override;

  // Parameters. Bool access also reads and writes triggers.
  bool GetBool(std::string_view name) const;
  void SetBool(std::string_view name, bool value);
  int GetInteger(std::string_view name) const;
  void SetInteger(std::string_view name, int value);
  float GetFloat(std::string_view name) const;
  void SetFloat(std::string_view name, float value);
  // Moves the parameter one step of `deltaTime` seconds towards `value`, critically damped with a
  // smoothing time of `dampTime` seconds (AnimatorParameters::Damp has the formula).
  void SetFloat(std::string_view name, float value, float dampTime, float deltaTime);
  // Set until a transition that tests it fires, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Requests taken by the next evaluation (the state names switch then, not at the call).
  // Play jumps: the states playing on `layer` exit, `state` enters at `normalizedTime` (kKeepTime:
  // at 0, or nothing at all if `state` already plays alone).
  void Play(std::string_view state, int layer = 0, float normalizedTime = kKeepTime);
  // Fades from the current state into `state` over `normalizedDuration` of the current state's length,
  // starting it at `normalizedTimeOffset`. A fade already running completes at once first; fading into
  // the state that is current (or already fading in) does nothing.
  void CrossFade(std::string_view state, float normalizedDuration, int layer = 0, float normalizedTimeOffset = 0);

  // During a fade the current state is the one being left and the next one is the one coming in;
  // the current state switches to it when the fade ends.
  std::string_view GetCurrentStateName(int layer = 0) const;
  std::string_view GetNextStateName(int layer = 0) const;  // "" when not in a transition
  bool IsInState(int layer, std::string_view state) const;
  // Normalised time: 1 per loop of the state, growing on past 1.
  float GetCurrentNormalizedTime(int layer = 0) const;
  float GetNextNormalizedTime(int layer = 0) const;
  bool IsInTransition(int layer = 0) const;
  int layerCount() const { return static_cast<int>(layers_.size()); }
  int GetLayerIndex(std::string_view name) const;  // -1 when unknown
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  // Root motion of the last evaluation, world space: the move of the object in metres, its turn,
  // and the move divided by that frame's deltaTime (0 when it was 0).
  glm::vec3 deltaPosition() const { return deltaPosition_; }
  glm::quat deltaRotation() const { return deltaRotation_; }
  glm::vec3 velocity() const { return velocity_; }

  // The bound controller, or nullptr.
  const AnimatorController* controllerAsset() const { return asset_.get(); }
  const std::shared_ptr<const AnimatorController>& sharedController() const { return asset_; }
  // Binds `asset` (nullptr: none) with fresh parameters, states and hook instances. Refused, with a
  // warning, while this Animator is being evaluated (from one of its own hooks).
  void SetController(std::shared_ptr<const AnimatorController> asset);
  // Sets `controller` and binds that asset at once if this Animator is enabled.
  void SetControllerPath(std::string path);
  // Parameters and layers back to their defaults; the default states enter on the next evaluation.
  // Also done when a disabled Animator is enabled again.
  void Rebind();

  // One evaluation over `deltaTime` scaled seconds. The AnimationSystem calls it once per frame.
  void Evaluate(float deltaTime);
  // Loads `controller` through the animation system's assets, once per path; errors go to the log.
  void BindFromPath();

  // The clips bound to the bones (AnimatorPose), for tests and tools.
  const AnimatorPose& pose() const { return pose_; }
  // "Animator on 'Path/To/Object'", for messages.
  std::string Describe() const;

  static void Register(ComponentRegistry& registry);

 private:
  friend class AnimationSystem;
  int Parameter(std::string_view name, AnimatorParameterType type) const;
  const AnimatorLayer* Layer(int layer) const;
  AnimatorLayer* RequestLayer(int layer, std::string_view state, int& stateIndex);
  // Every phase of an evaluation over `animatorSeconds` (scaled deltaTime x speed).
  void EvaluateFully(double animatorSeconds, float deltaTime);
  void ApplyRootMotion(const glm::vec3& localDisplacement, float deltaTime);
  void BindClips();

  std::shared_ptr<const AnimatorController> asset_;
  std::string failedPath_;  // the path whose load failed, not tried again
  AnimatorParameters parameters_;
  AnimatorPose pose_;
  std::vector<AnimatorLayer> layers_;
  mutable std::vector<std::string> warned_;  // parameter names already warned about
  std::vector<Handle<Component>> movers_;    // scratch: the components taking root motion
  glm::vec3 deltaPosition_{0.0f};
  glm::quat deltaRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 velocity_{0.0f};
  std::int64_t evaluatedFrame_ = -1;  // engine frame of the last evaluation by the system
  // The last evaluation left every layer Steady at parameter version steadyVersion_, with no root
  // motion, no component to take it and no pose to apply: while no request, reset, parameter change
  // or root-motion taker comes, an evaluation only moves the layers' times on.
  bool steady_ = false;
  std::uint64_t steadyVersion_ = 0;
  bool evaluating_ = false;
  bool rebindPending_ = false;
  bool wasDisabled_ = false;
};

}  // namespace engine
