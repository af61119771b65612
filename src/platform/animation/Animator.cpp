/*
 * Runs an animator controller on one object: it holds the parameter values and layers, turns names
 * into indices and evaluates the layers. Play and CrossFade only leave a request with a layer; the
 * next evaluation acts on it in phases, then hands out root motion and applies the pose. Binding
 * goes from path to asset to layers to clips and ends in Rebind, which resets the run state. While
 * evaluating_ is set, hooks cannot replace or reset the layers being walked, and steady_ lets
 * quiet frames skip the phases.
 */
#include "platform/animation/Animator.h"

#include <algorithm>
#include <exception>

#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/model/ModelAssets.h"

namespace engine {

Animator::Animator() = default;
Animator::~Animator() = default;

std::string Animator::Describe() const { return "Animator on '" + sceneObject().Path() + "'"; }

void Animator::OnEnable() {
  // Only a return from being disabled starts over. On the first enabling, a controller set
  // beforehand is already fresh, and parameters written to it so far are kept.
  if (wasDisabled_ && asset_) Rebind();
  wasDisabled_ = false;
  if (AnimationSystem* system = AnimationSystem::Of(engine())) system->Track(*this);
}

void Animator::OnDisable() {
  wasDisabled_ = true;
  if (AnimationSystem* system = AnimationSystem::Of(engine())) system->Untrack(*this);
}

void Animator::BindFromPath() {
  // The failed path is compared with the current one, so writing a different path to `controller`
  // allows a new attempt, while the same one stays silent on later calls from Track.
  if (asset_ || controller.empty() || controller == failedPath_) return;
  AnimationSystem* system = AnimationSystem::Of(engine());
  if (!system) return;  // the system binds it when it starts
  if (!system->assets()) {
    failedPath_ = controller;
    Log::Error(Describe() + ": no animator assets to load '" + controller + "' from");
    return;
  }
  ContentError error;
  std::shared_ptr<const AnimatorController> loaded = system->assets()->Load(controller, error);
  if (!loaded) {
    failedPath_ = controller;
    Log::Error(Describe() + ": " + error.Text());
    return;
  }
  SetController(std::move(loaded));
}

// Swaps the asset, builds one layer per layer definition, then binds clips and resets the run
// state. A null asset leaves no layers, so the index checks elsewhere reject every layer number.
void Animator::SetController(std::shared_ptr<const AnimatorController> asset) {
  if (evaluating_) {
    Log::Warning(Describe() + ": the controller cannot change while its own state hooks run");
    return;
  }
  asset_ = std::move(asset);
  layers_.clear();
  if (asset_) {
    layers_.resize(asset_->layers.size());
    for (std::size_t i = 0; i < layers_.size(); ++i) layers_[i].Bind(*asset_, static_cast<int>(i), *this);
  }
  // Names are judged against the new controller, so each may warn again.
  warned_.clear();
  BindClips();
  Rebind();
}

// Loads the clip file and matches its clips to the states. The pose is cleared first, so every
// early return leaves the animator without one.
void Animator::BindClips() {
  pose_.Clear();
  if (!asset_ || clips.empty()) return;
  model::ModelAssets* models = model::ModelAssets::Of(engine());
  if (!models) return;  // no models in this engine: states play without poses
  std::shared_ptr<const model::ModelAsset> file = models->Load(clips);
  if (!file) return;  // logged by the assets
  std::vector<std::string> missing;
  pose_.Bind(*asset_, file, missing);
  for (const std::string& name : missing) Log::Warning(Describe() + ": no clip '" + name + "' in " + clips);
  for (std::size_t l = 0; l < layers_.size(); ++l)
    for (std::size_t s = 0; s < asset_->layers[l].states.size(); ++s)
      if (const model::AnimationClip* clip = pose_.ClipOf(static_cast<int>(l), static_cast<int>(s)))
        layers_[l].SetClipVelocity(static_cast<int>(s), clip->rootVelocity);
}

void Animator::SetControllerPath(std::string path) {
  if (evaluating_) {
    Log::Warning(Describe() + ": the controller cannot change while its own state hooks run");
    return;
  }
  controller = std::move(path);
  failedPath_.clear();
  // The old asset has to go first, since BindFromPath returns at once while one is bound. A
  // disabled animator then stays unbound until Track runs on enabling.
  SetController(nullptr);
  if (isActiveAndEnabled()) BindFromPath();
}

void Animator::Rebind() {
  // A reset asked for by a hook would pull the states from under the running phases, so
  // EvaluateFully carries it out after them.
  if (evaluating_) {
    rebindPending_ = true;
    return;
  }
  steady_ = false;
  parameters_.Reset(asset_.get());
  for (auto& layer : layers_) layer.Reset();
  deltaPosition_ = velocity_ = glm::vec3(0.0f);
  deltaRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
}

int Animator::Parameter(std::string_view name, AnimatorParameterType type) const {
  if (!asset_) return -1;
  AnimatorParameters::Access access;
  int index = parameters_.Find(name, type, access);
  // A bool call on a trigger is allowed: the first lookup gives WrongType and the second finds it
  // as a trigger. For an int parameter both fail, and the warning names bool as the type asked
  // for.
  if (index < 0 && type == AnimatorParameterType::Bool && access == AnimatorParameters::Access::WrongType)
    index = parameters_.Find(name, AnimatorParameterType::Trigger, access);
  if (index >= 0) return index;
  if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return -1;
  warned_.emplace_back(name);
  if (access == AnimatorParameters::Access::Missing)
    Log::Warning(Describe() + ": no parameter '" + std::string(name) + "' in " + asset_->file);
  else
    Log::Warning(Describe() + ": parameter '" + std::string(name) + "' is of type " +
                 AnimatorParameterTypeName(parameters_.TypeOf(name)) + ", not " + AnimatorParameterTypeName(type));
  return -1;
}

bool Animator::GetBool(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Bool);
  return i >= 0 && parameters_.GetBool(i);
}

void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0) parameters_.SetBool(i, value);
}

int Animator::GetInteger(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Int);
  return i >= 0 ? parameters_.GetInt(i) : 0;
}

void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0) parameters_.SetInt(i, value);
}

float Animator::GetFloat(std::string_view name) const {
  int i = Parameter(name, AnimatorParameterType::Float);
  return i >= 0 ? parameters_.GetFloat(i) : 0.0f;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0) parameters_.SetFloat(i, value);
}

void Animator::SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
  if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0)
    parameters_.DampFloat(i, value, dampTime, deltaTime);
}

void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) parameters_.SetBool(i, true);
}

void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0) parameters_.SetBool(i, false);
}

bool Animator::HasParameter(std::string_view name) const { return asset_ && asset_->FindParameter(name) >= 0; }

const AnimatorLayer* Animator::Layer(int layer) const {
  if (layer < 0 || layer >= layerCount()) return nullptr;
  return &layers_[static_cast<std::size_t>(layer)];
}

// Checks the layer and state name for Play and CrossFade. Unlike parameter lookups it warns on
// every failed call, but it stays silent without a controller. `stateIndex` may be used only when
// a layer is returned.
AnimatorLayer* Animator::RequestLayer(int layer, std::string_view state, int& stateIndex) {
  if (!asset_) return nullptr;
  if (layer < 0 || layer >= layerCount()) {
    Log::Warning(Describe() + ": no layer " + std::to_string(layer) + " to play '" + std::string(state) + "' on");
    return nullptr;
  }
  stateIndex = asset_->FindState(layer, state);
  if (stateIndex < 0) {
    Log::Warning(Describe() + ": no state '" + std::string(state) + "' in layer '" +
                 asset_->layers[static_cast<std::size_t>(layer)].name + "'");
    return nullptr;
  }
  return &layers_[static_cast<std::size_t>(layer)];
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
  int index = -1;
  if (AnimatorLayer* l = RequestLayer(layer, state, index)) {
    // The steady path would only advance the times and leave the request waiting, so the next
    // evaluation must be a full one.
    steady_ = false;
    l->RequestPlay(index, normalizedTime);
  }
}

void Animator::CrossFade(std::string_view state, float normalizedDuration, int layer, float normalizedTimeOffset) {
  int index = -1;
  if (AnimatorLayer* l = RequestLayer(layer, state, index)) {
    steady_ = false;
    l->RequestCrossFade(index, normalizedDuration, normalizedTimeOffset);
  }
}

std::string_view Animator::GetCurrentStateName(int layer) const {
  const AnimatorLayer* l = Layer(layer);
  if (!l || l->currentState() < 0) return {};
  return l->definition().states[static_cast<std::size_t>(l->currentState())].name;
}

std::string_view Animator::GetNextStateName(int layer) const {
  const AnimatorLayer* l = Layer(layer);
  if (!l || l->nextState() < 0) return {};
  return l->definition().states[static_cast<std::size_t>(l->nextState())].name;
}

bool Animator::IsInState(int layer, std::string_view state) const {
  // The layer is checked on its own because a bad index gives an empty name, which would otherwise
  // equal an empty `state`.
  return Layer(layer) && GetCurrentStateName(layer) == state;
}

float Animator::GetCurrentNormalizedTime(int layer) const {
  const AnimatorLayer* l = Layer(layer);
  return l ? static_cast<float>(l->currentTime()) : 0.0f;
}

float Animator::GetNextNormalizedTime(int layer) const {
  const AnimatorLayer* l = Layer(layer);
  return l ? static_cast<float>(l->nextTime()) : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
  const AnimatorLayer* l = Layer(layer);
  return l && l->inTransition();
}

int Animator::GetLayerIndex(std::string_view name) const { return asset_ ? asset_->FindLayer(name) : -1; }

float Animator::GetLayerWeight(int layer) const {
  const AnimatorLayer* l = Layer(layer);
  return l ? l->weight() : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
  if (layer >= 0 && layer < layerCount()) layers_[static_cast<std::size_t>(layer)].SetWeight(weight);
}

void Animator::Evaluate(float deltaTime) {
  if (!asset_ || evaluating_) return;
  // Speed scales the time the layers see: a frame of 0.02 s at speed 1.5 advances them by 0.03 s.
  const double animatorSeconds = static_cast<double>(deltaTime) * speed;
  // The callback mask is read anew each time, since a component that takes root motion may have
  // been added after the last full evaluation.
  if (steady_ && parameters_.version() == steadyVersion_ && !(sceneObject().componentCallbacks() & kAnimatorMove)) {
    // A passenger walking on, most frames: what the full evaluation below would do, and no more.
    for (auto& layer : layers_) layer.AdvanceSteady(animatorSeconds);
    return;
  }
  EvaluateFully(animatorSeconds, deltaTime);
}

void Animator::EvaluateFully(double animatorSeconds, float deltaTime) {
  // Cleared up front, so each early return below leaves the next frame on the full path.
  steady_ = false;
  evaluating_ = true;
  // Each phase runs on every layer before the next: all decisions read the parameters as the
  // frame found them, before any hook of this evaluation wrote to them.
  // A frame in which every layer is settled only moves the times on.
  bool settled = true;
  for (auto& layer : layers_) {
    // Kept apart from the test below, whose && stops asking once a layer is unsettled; the
    // decision itself must be made on every layer.
    layer.Decide(parameters_);
    settled = settled && layer.Settled();
  }
  if (!settled)
    for (auto& layer : layers_) layer.Switch(*this);
  glm::vec3 rootDisplacement(0.0f);
  for (std::size_t i = 0; i < layers_.size(); ++i) {
    glm::vec3 d = layers_[i].Advance(animatorSeconds, parameters_);
    if (i == 0) rootDisplacement = d;  // root motion comes from the first layer
  }
  if (!settled) {
    for (auto& layer : layers_) layer.FinishFade(*this);
    for (auto& layer : layers_) layer.Update(*this);
  }
  // Must be cleared before the pending Rebind, which would otherwise only mark itself pending
  // again. After that reset the root motion and pose of this frame are skipped, as they belong to
  // the states just left.
  evaluating_ = false;
  if (rebindPending_) {
    rebindPending_ = false;
    Rebind();
    return;
  }
  // A hook may have disabled the animator or its object; nothing more is moved or posed then.
  if (!isActiveAndEnabled()) return;
  if (rootDisplacement == glm::vec3(0.0f) && !(sceneObject().componentCallbacks() & kAnimatorMove)) {
    // No motion and nobody to take it (most animators, most frames).
    deltaPosition_ = velocity_ = glm::vec3(0.0f);
    deltaRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  } else {
    ApplyRootMotion(rootDisplacement, deltaTime);
  }
  // A bound pose has to be applied at each evaluation, so such an animator returns before it could
  // become steady.
  if (pose_.bound()) {
    pose_.Apply(sceneObject(), layers_);
    return;
  }
  if (!settled || rootDisplacement != glm::vec3(0.0f) || (sceneObject().componentCallbacks() & kAnimatorMove)) return;
  // Read after the hooks have run, so their own writes are included. A later parameter change
  // makes the version differ, and Evaluate takes the full path again.
  const std::uint64_t version = parameters_.version();
  steady_ =
      std::all_of(layers_.begin(), layers_.end(), [version](const AnimatorLayer& l) { return l.Steady(version); });
  steadyVersion_ = version;
}

// Turns the displacement from object space into world space, publishes it, then offers it to
// components through OnAnimatorMove. With at least one such component the object is not moved
// here, whatever applyRootMotion says.
void Animator::ApplyRootMotion(const glm::vec3& localDisplacement, float deltaTime) {
  // Clips without root motion (most) move nothing: no need to turn the zero into the world.
  deltaPosition_ = localDisplacement == glm::vec3(0.0f) ? glm::vec3(0.0f) : transform().rotation() * localDisplacement;
  deltaRotation_ = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  // Divided by the frame's time without `speed`: at speed 2, a move of 0.03 m in a frame of 0.02 s
  // still reads 1.5 m/s. A frame of no length gives zero instead of a division by zero.
  velocity_ = deltaTime > 0 ? deltaPosition_ / deltaTime : glm::vec3(0.0f);
  // A snapshot by handle: a handler may add or remove components while it runs.
  movers_.clear();
  // Most objects have no component that could take root motion: nothing to look through then.
  if (sceneObject().componentCallbacks() & kAnimatorMove)
    for (const auto& c : sceneObject().components())
      if (c.get() != this && (c->callbacks() & kAnimatorMove) && c->isActiveAndEnabled() && !c->destroyPending())
        movers_.emplace_back(c.get());
  if (movers_.empty()) {
    if (applyRootMotion && deltaPosition_ != glm::vec3(0.0f))
      transform().SetPosition(transform().position() + deltaPosition_);
    return;
  }
  for (const auto& handle : movers_) {
    Component* c = handle.Get();
    // An earlier handler may have destroyed or disabled this component since the snapshot.
    if (!c || !c->isActiveAndEnabled()) continue;
    // An exception is logged and the next handler still runs. Left to escape, it would cut the
    // system's walk short before its closing --walks_.
    try {
      c->OnAnimatorMove();
    } catch (const std::exception& ex) {
      Log::Error(c->className() + ".OnAnimatorMove on '" + sceneObject().Path() + "' failed: " + ex.what());
    } catch (...) {
      Log::Error(c->className() + ".OnAnimatorMove on '" + sceneObject().Path() + "' failed");
    }
  }
  movers_.clear();
}

// Makes the fields and three calls reachable by name through the registry. Play takes only a state
// name there, so it acts on layer 0 with kKeepTime.
void Animator::Register(ComponentRegistry& registry) {
  registry.Add<Animator>("Animator")
      .Field("controller", &Animator::controller)
      .Field("applyRootMotion", &Animator::applyRootMotion)
      .Field("speed", &Animator::speed)
      .Field("clips", &Animator::clips)
      .Call<std::string>("SetTrigger", [](Animator& a, const std::string& name) { a.SetTrigger(name); })
      .Call<std::string>("ResetTrigger", [](Animator& a, const std::string& name) { a.ResetTrigger(name); })
      .Call<std::string>("Play", [](Animator& a, const std::string& state) { a.Play(state); });
}

}  // namespace engine
