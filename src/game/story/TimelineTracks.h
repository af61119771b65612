#pragma once

namespace engine::timeline {
class TrackRegistry;
}

namespace game {

// Adds the game's custom timeline tracks (the subtitle track, "SubtitleTrack").
void RegisterTimelineTracks(engine::timeline::TrackRegistry& registry);

}  // namespace game
