#pragma once

#include <filesystem>
#include <memory>

#include "platform/ads/AdNetworks.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/HookRegistry.h"
#include "platform/audio/AudioAssets.h"
#include "platform/audio/AudioSystem.h"
#include "platform/model/ModelAssets.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
class Engine;
}

namespace runner {

// The engine's frame systems for one game: physics; animation with the game's state hooks and the
// controller assets of the content folder; the glTF models of the content folder; audio with the content folder's sound clips, heard
// through `audioOutput` (nullptr: nowhere, as headless); and the simulated ad networks (ads show as
// log lines until a front end gives them a presenter). Made right after the engine and gone before
// it; the output must outlive it.
class EngineSystems {
 public:
  EngineSystems(engine::Engine& engine, const std::filesystem::path& contentFolder,
                engine::AudioOutput* audioOutput = nullptr);
  EngineSystems(const EngineSystems&) = delete;
  EngineSystems& operator=(const EngineSystems&) = delete;

  engine::PhysicsWorld& physics() { return physics_; }
  engine::AnimatorAssets& animatorAssets() { return assets_; }
  engine::model::ModelAssets& models() { return models_; }
  const engine::HookRegistry& hooks() const { return hooks_; }
  engine::AudioAssets& audioAssets() { return audioAssets_; }
  engine::AudioSystem& audio() { return audio_; }
  engine::ads::AdNetworks& ads() { return ads_; }

 private:
  engine::HookRegistry hooks_;
  engine::AnimatorAssets assets_;
  engine::model::ModelAssets models_;  // before the animation, which binds clips from it
  engine::AnimationSystem animation_;
  engine::PhysicsWorld physics_;
  engine::AudioAssets audioAssets_;
  engine::AudioSystem audio_;
  engine::ads::AdNetworks ads_;
};

}  // namespace runner
