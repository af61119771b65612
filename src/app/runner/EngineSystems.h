#pragma once

#include <filesystem>
#include <memory>

#include "platform/ads/AdNetworks.h"
#include "platform/animation/AnimationSystem.h"
#include "platform/animation/AnimatorAssets.h"
#include "platform/animation/HookRegistry.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
class Engine;
}

namespace runner {

// The engine's frame systems for one game: physics, animation with the game's state hooks and the
// controller assets of the content folder, and the simulated ad networks (ads show as log lines).
// Made right after the engine and gone before it.
class EngineSystems {
 public:
  EngineSystems(engine::Engine& engine, const std::filesystem::path& contentFolder);
  EngineSystems(const EngineSystems&) = delete;
  EngineSystems& operator=(const EngineSystems&) = delete;

  engine::PhysicsWorld& physics() { return physics_; }
  engine::AnimatorAssets& animatorAssets() { return assets_; }
  const engine::HookRegistry& hooks() const { return hooks_; }
  engine::ads::AdNetworks& ads() { return ads_; }

 private:
  engine::HookRegistry hooks_;
  engine::AnimatorAssets assets_;
  engine::AnimationSystem animation_;
  engine::PhysicsWorld physics_;
  engine::ads::AdNetworks ads_;
};

}  // namespace runner
