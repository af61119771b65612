#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/ContentError.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"
#include "platform/timeline/TimelineAsset.h"

namespace engine {
class Animator;
class AnimatorAssets;
namespace render {
class Camera;
}
class Component;
class ComponentRegistry;
class Engine;
class SceneObject;
struct AnimatorController;
}  // namespace engine

namespace engine::timeline {

// A timeline asset bound to the objects of the loaded scenes: what a player evaluates. Everything
// an evaluation needs (mixer inputs, clip behaviours, resolved signal calls) is made here, so that
// evaluating allocates nothing.
class TimelineInstance {
 public:
  // Resolves every track binding, camera and signal call by path from the top-level objects of
  // the loaded scenes (inactive objects too). nullptr with `error` naming the asset's file and
  // the JSON pointer of the first reference that does not resolve. `animators` loads the
  // controllers that animation tracks name (nullptr: such a track fails to bind).
  static std::unique_ptr<TimelineInstance> Bind(std::shared_ptr<const TimelineAsset> asset, Engine& engine,
                                                const ComponentRegistry* registry, AnimatorAssets* animators,
                                                ContentError& error);
  ~TimelineInstance();

  const TimelineAsset& asset() const { return *asset_; }
  double duration() const { return asset_->duration; }

  // Before the first evaluation of a play: remembers what the tracks put back at End.
  void Begin();
  // Poses the bound objects for `time`. Signals in (previous, time] run; after a jump (the play
  // head was set, not advanced) only the retroactive ones among them do.
  void Evaluate(double time, double previous, bool jumped);
  // Runs the signals in (previous, time] without posing anything: a looping play passing its end.
  void RunSignals(double previous, double time);
  // After the last evaluation of a play: transform tracks with restore and camera tracks put the
  // poses back, animation tracks take off a controller they put on, and then activation tracks
  // leave their objects as their postPlayback says.
  void End();

 private:
  struct Track;
  TimelineInstance();
  void EvaluateActivation(Track& track, double time);
  void EvaluateAnimation(Track& track, double time, bool jumped);
  void EvaluateTransform(Track& track, double time);
  void EvaluateCamera(Track& track, double time);
  void EvaluateSignals(Track& track, double time, double previous, bool jumped);
  void EvaluateCustom(Track& track, double time);

  std::shared_ptr<const TimelineAsset> asset_;
  std::vector<Track> tracks_;
};

}  // namespace engine::timeline
