/*
 * Wires the engine's frame systems to their asset stores and fills the two registries the game
 * adds to.
 */
#include "app/runner/EngineSystems.h"

#include "game/actors/AnimationHooks.h"
#include "game/story/TimelineTracks.h"

namespace runner {

// Members are built in the header's declaration order, so hooks_ and tracks_ exist before the
// asset stores that are handed them.
EngineSystems::EngineSystems(engine::Engine& engine, const std::filesystem::path& contentFolder,
                             engine::IAudioOutput* audioOutput)
    : assets_(contentFolder, hooks_),
      timelineAssets_(contentFolder, &tracks_),
      timeline_(engine, &timelineAssets_, &assets_),
      models_(engine, contentFolder),
      animation_(engine, &assets_),
      physics_(engine),
      ik_(engine),
      audioAssets_(contentFolder),
      audio_(engine, &audioAssets_, audioOutput),
      ads_(engine) {
  // Controllers read their hook classes when they load, after this.
  game::RegisterAnimationHooks(hooks_);
  game::RegisterTimelineTracks(tracks_);
}

}  // namespace runner
