#pragma once

#include <filesystem>
#include <memory>

#include "platform/ads/AdNetworks.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/HookRegistry.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ik/IkSystem.h"
#include "platform/model/ModelAssets.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/timeline/TimelineAssets.h"
#include "platform/timeline/TimelineSystem.h"
#include "platform/timeline/TrackRegistry.h"

namespace engine {
class Engine;
}

namespace runner {

// The engine's frame systems for one game: physics; the pose solvers (IK after the animation pose); animation with the
// game's state hooks and the controller assets of the content folder; the glTF models of the content folder; the
// timeline players with the game's custom tracks and the content folder's timelines (evaluated before the animators);
// audio with the content folder's sound clips, heard through `audioOutput` (nullptr: nowhere, as headless); and the
// simulated ad networks (ads show as log lines until a front end gives them a presenter). Made right after the engine
// and gone before it; the output must outlive it.
class EngineSystems {
 public:
  EngineSystems(engine::Engine& engine, const std::filesystem::path& contentFolder,
                engine::IAudioOutput* audioOutput = nullptr);
  EngineSystems(const EngineSystems&) = delete;
  EngineSystems& operator=(const EngineSystems&) = delete;

  engine::PhysicsWorld& physics() { return physics_; }
  engine::IkSystem& ik() { return ik_; }
  engine::AnimatorAssets& animatorAssets() { return assets_; }
  engine::model::ModelAssets& models() { return models_; }
  const engine::HookRegistry& hooks() const { return hooks_; }
  engine::timeline::TimelineAssets& timelineAssets() { return timelineAssets_; }
  const engine::timeline::TrackRegistry& timelineTracks() const { return tracks_; }
  engine::AudioAssets& audioAssets() { return audioAssets_; }
  engine::AudioSystem& audio() { return audio_; }
  engine::ads::AdNetworks& ads() { return ads_; }

 private:
  engine::HookRegistry hooks_;
  engine::AnimatorAssets assets_;
  engine::timeline::TrackRegistry tracks_;
  engine::timeline::TimelineAssets timelineAssets_;
  engine::timeline::TimelineSystem timeline_;  // before the animation system: it evaluates first
  engine::model::ModelAssets models_;          // before the animation, which binds clips from it
  engine::AnimationSystem animation_;
  engine::PhysicsWorld physics_;
  engine::IkSystem ik_;
  engine::AudioAssets audioAssets_;
  engine::AudioSystem audio_;
  engine::ads::AdNetworks ads_;
};

}  // namespace runner
