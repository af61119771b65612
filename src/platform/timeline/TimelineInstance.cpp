/*
 * Plays a parsed timeline on live scene objects. Bind looks up paths, components and signal calls
 * once and gives up at the first path that leads nowhere. A play then runs Begin, Evaluate as the
 * head moves, and End: Begin saves the values that tracks overwrite, and End puts them back.
 * Evaluate hands each track, in the asset's order, to the function for its type. A record per
 * track keeps the handles, the saved values and the last clip or state applied, so that activation
 * and animation states are set on changes only.
 */
#include "platform/timeline/TimelineInstance.h"

#include <algorithm>
#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCameraBase.h"
#include "platform/content/JsonPointer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"

namespace engine::timeline {

namespace {

// Objects by path from a top-level object of the loaded scenes, active or not: a cutscene's
// content usually sleeps until its activation track wakes it.
SceneObject* FindInScenes(Engine& engine, const std::string& path) {
  // For "HUD/Canvas/Label" the root name is "HUD" and "Canvas/Label" is looked up under it;
  // without a slash the whole path names the root. The active scene is searched first, so it wins
  // when both scenes hold the path.
  auto slash = path.find('/');
  std::string rootName = path.substr(0, slash);
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    if (scene->unloading()) continue;
    for (auto& root : scene->roots()) {
      if (root->destroyPending() || root->name() != rootName) continue;
      if (slash == std::string::npos) return root.get();
      if (SceneObject* found = root->Find(std::string_view(path).substr(slash + 1))) return found;
    }
  }
  return nullptr;
}

// Lets FieldTraits turn the object references in a signal's events into scene objects, by the same
// path rules as track bindings.
class SceneResolver : public ReferenceResolver {
 public:
  explicit SceneResolver(Engine& engine) : engine_(engine) {}
  SceneObject* ResolveObject(const nlohmann::json& reference, std::string& error) override {
    std::string path;
    if (reference.is_string()) {
      path = reference.get<std::string>();
    } else if (reference.is_object() && reference.size() == 1 && reference.contains("path") &&
               reference["path"].is_string()) {
      path = reference["path"].get<std::string>();
    } else {
      error = "expected a path of object names, e.g. \"HUD/Canvas/Label\"";
      return nullptr;
    }
    SceneObject* found = FindInScenes(engine_, path);
    if (!found) error = "no object '" + path + "' in the loaded scenes";
    return found;
  }

 private:
  Engine& engine_;
};

float Shape(CameraBlend blend, float w) {
  switch (blend) {
    case CameraBlend::Cut: return w > 0.0f ? 1.0f : 0.0f;
    case CameraBlend::Linear: return w;
    case CameraBlend::EaseInOut: return w * w * (3.0f - 2.0f * w);
  }
  return w;
}

// Length of a state in seconds, which EvaluateAnimation divides by to get normalized times. An
// unknown state counts as 1 s, and the floor of 0.0001 keeps a zero-length state from causing a
// division by zero.
float StateLength(const AnimatorController& controller, int layer, std::string_view state) {
  int index = controller.FindState(layer, state);
  if (index < 0) return 1.0f;
  return std::max(1e-4f,
                  controller.layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(index)].length);
}

}  // namespace

// What one track carries through a play. The struct serves all track types, and Bind fills just
// the members its type needs. Objects and components are held by handle and asked for again at
// each use, since the scene may destroy them in mid-play.
struct TimelineInstance::Track {
  const TimelineTrack* def = nullptr;
  Handle<SceneObject> object;
  // Activation
  bool savedActive = false;
  int lastActive = -1;  // -1: not evaluated yet in this play
  // Animation
  Handle<Animator> animator;
  std::shared_ptr<const AnimatorController> controller;
  // Set when this play put the controller on, so that End takes off no controller that came from
  // elsewhere.
  bool installed = false;
  int lastClip = -1;
  // Transform / Camera
  glm::vec3 savedPosition{0.0f};
  glm::quat savedRotation{1.0f, 0.0f, 0.0f, 0.0f};
  float savedFieldOfView = 60.0f;
  Handle<render::Camera> camera;
  Handle<camera::CameraBrain> brain;  // the rig's brain on the bound camera, switched off for the play
  bool brainWasEnabled = false;
  std::vector<Handle<SceneObject>> clipCameras;  // per clip
  int lastKey = -1;
  // Signals
  std::vector<EventList> signalCalls;  // per signal
  // Custom
  Handle<Component> bound;
  std::unique_ptr<TrackMixer> mixer;
  std::vector<std::unique_ptr<ClipBehaviour>> behaviours;
  std::vector<MixerFrame::Input> inputs;
};

// Defined here because the vector of Track needs the complete type, which the header only
// declares.
TimelineInstance::TimelineInstance() = default;
TimelineInstance::~TimelineInstance() = default;

// The caller sees the instance only on success; an early return destroys the half-built one.
// Saving poses and switching off the brain wait for Begin.
std::unique_ptr<TimelineInstance> TimelineInstance::Bind(std::shared_ptr<const TimelineAsset> asset, Engine& engine,
                                                         const ComponentRegistry* registry, AnimatorAssets* animators,
                                                         ContentError& error) {
  std::unique_ptr<TimelineInstance> instance(new TimelineInstance());
  instance->asset_ = asset;
  instance->tracks_.resize(asset->tracks.size());
  auto fail = [&](const std::string& pointer, std::string message) {
    error = ContentError{asset->file, pointer, std::move(message)};
    return nullptr;
  };
  for (std::size_t i = 0; i < asset->tracks.size(); ++i) {
    const TimelineTrack& def = asset->tracks[i];
    Track& track = instance->tracks_[i];
    track.def = &def;
    std::string bindingPointer = JsonPointerJoin(def.pointer, "binding");
    SceneObject* object = nullptr;
    if (!def.binding.empty()) {
      object = FindInScenes(engine, def.binding);
      if (!object)
        return fail(bindingPointer, "the track is bound to '" + def.binding + "', which is not in the loaded scenes");
      track.object = Handle<SceneObject>(object);
    }
    switch (def.type) {
      case TrackType::Animation: {
        // The object is used unchecked here and for cameras: the parser demands a non-empty
        // binding on each track type but Signal and Custom. An asset built in code and passed to
        // TimelineAssets::Add must keep that rule.
        Animator* animator = object->GetComponent<Animator>();
        if (!animator) return fail(bindingPointer, "'" + def.binding + "' has no Animator for an Animation track");
        track.animator = Handle<Animator>(animator);
        if (!def.controller.empty()) {
          if (!animators)
            return fail(JsonPointerJoin(def.pointer, "controller"), "no animator assets to load the controller from");
          ContentError controllerError;
          track.controller = animators->Load(def.controller, controllerError);
          if (!track.controller)
            return fail(JsonPointerJoin(def.pointer, "controller"),
                        "the controller does not load: " + controllerError.Text());
        }
        break;
      }
      case TrackType::Camera: {
        track.camera = Handle<render::Camera>(object->GetComponent<render::Camera>());
        track.brain = Handle<camera::CameraBrain>(object->GetComponent<camera::CameraBrain>());
        track.clipCameras.resize(def.clips.size());
        for (std::size_t c = 0; c < def.clips.size(); ++c) {
          SceneObject* cam = FindInScenes(engine, def.clips[c].camera);
          if (!cam)
            return fail(JsonPointerJoin(def.clips[c].pointer, "camera"),
                        "no camera object '" + def.clips[c].camera + "' in the loaded scenes");
          track.clipCameras[c] = Handle<SceneObject>(cam);
        }
        break;
      }
      case TrackType::Signal: {
        SceneResolver resolver(engine);
        track.signalCalls.resize(def.signals.size());
        for (std::size_t s = 0; s < def.signals.size(); ++s) {
          FieldContext ctx;
          ctx.resolver = &resolver;
          ctx.registry = registry;
          ctx.pointer = JsonPointerJoin(def.signals[s].pointer, "events");
          if (!FieldTraits<EventList>::Read(def.signals[s].events, track.signalCalls[s], ctx))
            return fail(ctx.errorPointer, ctx.error);
        }
        break;
      }
      case TrackType::Custom: {
        if (object) {
          Component* bound = def.custom->FindBinding(*object);
          if (!bound)
            return fail(bindingPointer, "'" + def.binding + "' has no " + def.custom->bindingDescription() + " for a " +
                                            def.typeName + " track");
          track.bound = Handle<Component>(bound);
        }
        track.mixer = def.custom->CreateTrackMixer(static_cast<int>(def.clips.size()));
        track.inputs.resize(def.clips.size());
        for (std::size_t c = 0; c < def.clips.size(); ++c) {
          // The input keeps a plain pointer, which stays valid because the behaviour lives on the
          // heap and growing the vector moves only the unique_ptr.
          track.behaviours.push_back(def.custom->CreateBehaviour(*def.clips[c].data));
          track.inputs[c].behaviour = track.behaviours.back().get();
        }
        break;
      }
      default: break;
    }
  }
  error = {};
  return instance;
}

// Resets the change markers so that the first evaluation applies its states even if an earlier
// play ended in the same clip. Call it once per play: a second call without End would save the
// timeline's own poses and record the brain as switched off.
void TimelineInstance::Begin() {
  for (Track& track : tracks_) {
    track.lastActive = -1;
    track.lastClip = -1;
    track.lastKey = -1;
    track.installed = false;
    if (SceneObject* o = track.object.Get()) {
      track.savedActive = o->activeSelf();
      track.savedPosition = o->transform().localPosition;
      track.savedRotation = o->transform().localRotation;
    }
    if (render::Camera* c = track.camera.Get()) track.savedFieldOfView = c->fieldOfView;
    // The track drives the camera itself while the play lasts; the brain takes it back at the end.
    if (camera::CameraBrain* brain = track.brain.Get()) {
      track.brainWasEnabled = brain->enabled();
      brain->SetEnabled(false);
    }
  }
}

// Signals run at their track's turn, so their calls find earlier tracks at the new time and later
// ones still at the old.
void TimelineInstance::Evaluate(double time, double previous, bool jumped) {
  for (Track& track : tracks_) {
    switch (track.def->type) {
      case TrackType::Activation: EvaluateActivation(track, time); break;
      case TrackType::Animation: EvaluateAnimation(track, time, jumped); break;
      case TrackType::Transform: EvaluateTransform(track, time); break;
      case TrackType::Camera: EvaluateCamera(track, time); break;
      case TrackType::Signal: EvaluateSignals(track, time, previous, jumped); break;
      case TrackType::Custom: EvaluateCustom(track, time); break;
    }
  }
}

// Passes `jumped` as false, so each signal in the interval runs, retroactive or not.
// RunSignals(9.8, 10) runs a signal at exactly 10 but not one at 9.8.
void TimelineInstance::RunSignals(double previous, double time) {
  for (Track& track : tracks_)
    if (track.def->type == TrackType::Signal) EvaluateSignals(track, time, previous, false);
}

void TimelineInstance::EvaluateActivation(Track& track, double time) {
  int active = 0;
  for (const TimelineClip& clip : track.def->clips)
    if (time >= clip.start && time < clip.end()) active = 1;
  if (active == track.lastActive) return;  // set on changes only: content may switch it meanwhile
  track.lastActive = active;
  if (SceneObject* o = track.object.Get()) o->SetActive(active == 1);
}

void TimelineInstance::EvaluateAnimation(Track& track, double time, bool jumped) {
  const auto& clips = track.def->clips;
  int current = -1;
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (time >= clips[i].start && time < clips[i].end()) current = static_cast<int>(i);
  if (current == track.lastClip) return;
  int before = track.lastClip;
  track.lastClip = current;
  Animator* animator = track.animator.Get();
  if (current < 0 || !animator) return;  // between clips the last state holds
  // A character handed over to the sequencer has no controller: the track's own goes on.
  if (track.controller && !animator->controllerAsset()) {
    animator->SetController(track.controller);
    track.installed = true;
  }
  const AnimatorController* controller = animator->controllerAsset();
  if (!controller) return;
  const TimelineClip& clip = clips[static_cast<std::size_t>(current)];
  double local = time - clip.start;
  float length = StateLength(*controller, clip.layer, clip.state);
  // Clips at 0-2 s and 1.5-4 s fade for 0.5 s. Without an overlap the clip's own easeIn is the
  // fade, and after a jump there is none.
  double fade = 0;
  if (!jumped && before >= 0 && clip.start < clips[static_cast<std::size_t>(before)].end())
    fade = clips[static_cast<std::size_t>(before)].end() - clip.start;  // the overlap is the cross-fade
  else if (!jumped && clip.easeIn > 0)
    fade = clip.easeIn;
  // A step that lands past the fade's end starts the state directly. Otherwise the fade is a
  // fraction of the state being left and the start a fraction of the new one: a 0.5 s fade out of
  // a 2 s state is 0.25, and 0.1 s into a 1 s state is 0.1.
  if (fade > local) {
    std::string_view from = animator->GetCurrentStateName(clip.layer);
    float fromLength = from.empty() ? length : StateLength(*controller, clip.layer, from);
    animator->CrossFade(clip.state, static_cast<float>(fade / fromLength), clip.layer,
                        static_cast<float>(local / length));
  } else {
    animator->Play(clip.state, clip.layer, static_cast<float>(local / length));
  }
}

void TimelineInstance::EvaluateTransform(Track& track, double time) {
  SceneObject* object = track.object.Get();
  if (!object) return;
  const auto& clips = track.def->clips;
  int current = -1;
  int held = -1;  // the last clip that ended before `time`: its end pose holds
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (time >= clips[i].start && time < clips[i].end()) current = static_cast<int>(i);
    if (time >= clips[i].end()) held = static_cast<int>(i);
  }
  // Held clip 0 gives -2 and held clip 1 gives -3, so a held key never equals a running clip's
  // index or the -1 that means no clip has started yet.
  int key = current >= 0 ? current : (held >= 0 ? -2 - held : -1);
  if (current < 0 && key == track.lastKey) return;  // a held pose is written once
  track.lastKey = key;
  if (key == -1) return;
  const TimelineClip& clip = clips[static_cast<std::size_t>(current >= 0 ? current : held)];
  double local = current >= 0 ? time - clip.start : clip.duration;
  const auto& keys = clip.keys;
  // Finds the first key after `local`. With keys at 0, 1 and 3 s and local 1.5, next is 2 and u is
  // 0.25, or 0.15625 when smooth. Before the first key and after the last, that key's pose holds.
  // The parser's rule of increasing times keeps b.time - a.time above 0.
  std::size_t next = 0;
  while (next < keys.size() && keys[next].time <= local) ++next;
  glm::vec3 position;
  glm::quat rotation;
  if (next == 0) {
    position = keys.front().position;
    rotation = keys.front().rotation;
  } else if (next == keys.size()) {
    position = keys.back().position;
    rotation = keys.back().rotation;
  } else {
    const TransformKey& a = keys[next - 1];
    const TransformKey& b = keys[next];
    float u = static_cast<float>((local - a.time) / (b.time - a.time));
    if (clip.smooth) u = u * u * (3.0f - 2.0f * u);
    position = glm::mix(a.position, b.position, u);
    rotation = glm::slerp(a.rotation, b.rotation, u);
  }
  Transform& t = object->transform();
  if (clip.hasPosition) t.localPosition = position;
  if (clip.hasRotation) t.localRotation = glm::normalize(rotation);
}

// Blends the bound camera to the current clip's camera, from an earlier clip that is still running
// or else from the pose saved in Begin. The poses are read afresh on each call, so the clip
// cameras may move during the shot.
void TimelineInstance::EvaluateCamera(Track& track, double time) {
  SceneObject* object = track.object.Get();
  if (!object) return;
  const auto& clips = track.def->clips;
  int current = -1;
  int fading = -1;  // an earlier clip still running: the blend comes from it
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (time >= clips[i].start && time < clips[i].end()) {
      fading = current;
      current = static_cast<int>(i);
    }
  Transform& t = object->transform();
  render::Camera* camera = track.camera.Get();
  if (current < 0) {
    if (track.lastKey != -1) {  // back to the pose the camera had before the timeline took it
      track.lastKey = -1;
      t.localPosition = track.savedPosition;
      t.localRotation = track.savedRotation;
      if (camera) camera->fieldOfView = track.savedFieldOfView;
    }
    return;
  }
  track.lastKey = current;
  auto poseOf = [&](int clip, glm::vec3& position, glm::quat& rotation, float& fov) {
    if (clip < 0) {  // the camera's own pose from before the timeline
      // The saved pose is local, so it is carried through the parent's present transform to be
      // blended with the world poses of the other cameras.
      SceneObject* parent = object->parent();
      position = parent ? parent->transform().TransformPoint(track.savedPosition) : track.savedPosition;
      rotation = parent ? parent->transform().rotation() * track.savedRotation : track.savedRotation;
      fov = track.savedFieldOfView;
      return;
    }
    SceneObject* cam = track.clipCameras[static_cast<std::size_t>(clip)].Get();
    // A clip camera destroyed during the play is replaced by the bound camera's present pose, so
    // the picture does not jump.
    if (!cam) {
      position = t.position();
      rotation = t.rotation();
      fov = camera ? camera->fieldOfView : track.savedFieldOfView;
      return;
    }
    position = cam->transform().position();
    rotation = cam->transform().rotation();
    if (auto* shot = cam->GetComponent<camera::VirtualCameraBase>()) {
      fov = shot->fieldOfView;
    } else {
      render::Camera* lens = cam->GetComponent<render::Camera>();
      fov = lens ? lens->fieldOfView : track.savedFieldOfView;
    }
  };
  const TimelineClip& clip = clips[static_cast<std::size_t>(current)];
  float w;
  int from;
  if (fading >= 0) {
    from = fading;
    // Above 0, since both clips contain `time`. With clips at 0-3 s and 2-5 s, time 2.25 gives w =
    // 0.25, which EaseInOut turns into 0.15625. The clips' eases play no part during the overlap.
    double overlap = clips[static_cast<std::size_t>(fading)].end() - clip.start;
    w = static_cast<float>(std::clamp((time - clip.start) / overlap, 0.0, 1.0));
  } else {
    // Alone, the clip is weighted by its own eases against the saved pose; with no ease the weight
    // is 1 and the shot cuts in at once.
    from = -1;
    w = clip.WeightAt(time);
  }
  w = Shape(track.def->blend, w);
  glm::vec3 pa, pb;
  glm::quat ra, rb;
  float fa, fb;
  poseOf(from, pa, ra, fa);
  poseOf(current, pb, rb, fb);
  t.SetPosition(glm::mix(pa, pb, w));
  t.SetRotation(glm::normalize(glm::slerp(ra, rb, w)));
  if (camera) camera->fieldOfView = fa + (fb - fa) * w;
}

// The interval leaves out `previous` and takes in `time`, so steps that meet at 1 s run a signal
// at 1 s once. A signal at 0 needs a `previous` below 0 to run. The parser sorts signals by time,
// which makes this loop call them in time order.
void TimelineInstance::EvaluateSignals(Track& track, double time, double previous, bool jumped) {
  const auto& signals = track.def->signals;
  for (std::size_t i = 0; i < signals.size(); ++i) {
    const TimelineSignal& s = signals[i];
    if (s.time <= previous || s.time > time) continue;
    if (jumped && !s.retroactive) continue;
    track.signalCalls[i].Invoke();
  }
}

// The mixer runs on each evaluation, even when all weights are 0, and has to cope with a null
// component on a track without a binding.
void TimelineInstance::EvaluateCustom(Track& track, double time) {
  const auto& clips = track.def->clips;
  for (std::size_t i = 0; i < clips.size(); ++i) track.inputs[i].weight = clips[i].WeightAt(time);
  MixerFrame frame(track.inputs, time);
  track.mixer->ProcessFrame(track.bound.Get(), frame);
}

void TimelineInstance::End() {
  // Activation tracks go last: content switched off at the end (and whatever its disabling runs)
  // finds the cameras, poses and animators already put back.
  for (Track& track : tracks_) {
    SceneObject* object = track.object.Get();
    switch (track.def->type) {
      case TrackType::Animation:
        if (Animator* a = track.animator.Get(); a && track.installed && a->controllerAsset() == track.controller.get())
          a->SetController(nullptr);
        break;
      case TrackType::Transform:
        if (object && track.def->restore) {
          object->transform().localPosition = track.savedPosition;
          object->transform().localRotation = track.savedRotation;
        }
        break;
      case TrackType::Camera:
        if (object) {
          object->transform().localPosition = track.savedPosition;
          object->transform().localRotation = track.savedRotation;
          if (render::Camera* c = track.camera.Get()) c->fieldOfView = track.savedFieldOfView;
        }
        if (camera::CameraBrain* brain = track.brain.Get(); brain && track.brainWasEnabled) brain->SetEnabled(true);
        break;
      default: break;
    }
  }
  for (Track& track : tracks_) {
    SceneObject* object = track.object.Get();
    if (track.def->type != TrackType::Activation || !object) continue;
    switch (track.def->postPlayback) {
      case PostPlayback::Revert: object->SetActive(track.savedActive); break;
      case PostPlayback::Active: object->SetActive(true); break;
      case PostPlayback::Inactive: object->SetActive(false); break;
      case PostPlayback::LeaveAsIs: break;
    }
  }
}

}  // namespace engine::timeline
