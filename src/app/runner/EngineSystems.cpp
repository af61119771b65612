#include "app/runner/EngineSystems.h"

#include "game/actors/AnimationHooks.h"

namespace runner {

EngineSystems::EngineSystems(engine::Engine& engine, const std::filesystem::path& contentFolder,
                             engine::AudioOutput* audioOutput)
    : assets_(contentFolder, hooks_),
      models_(engine, contentFolder),
      animation_(engine, &assets_),
      physics_(engine),
      audioAssets_(contentFolder),
      audio_(engine, &audioAssets_, audioOutput),
      ads_(engine) {
  // Controllers read their hook classes when they load, after this.
  game::RegisterAnimationHooks(hooks_);
}

}  // namespace runner
