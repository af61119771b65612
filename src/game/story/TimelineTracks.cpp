/*
 * Gives the registry ownership of a SubtitleTrack under the name timeline files use.
 */
#include "game/story/TimelineTracks.h"

#include "game/story/SubtitleTrack.h"
#include "platform/timeline/TrackRegistry.h"

namespace game {

void RegisterTimelineTracks(engine::timeline::TrackRegistry& registry) {
  registry.Add("SubtitleTrack", std::make_unique<SubtitleTrack>());
}

}  // namespace game
