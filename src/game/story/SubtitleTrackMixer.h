#pragma once

#include "platform/timeline/CustomTrack.h"

namespace game {

// Writes the current subtitle line into the track's label every evaluation: the last clip with a
// weight above 0 gives the text, and its weight the label's alpha (white). Outside every clip the
// label is empty and transparent.
class SubtitleTrackMixer : public engine::timeline::TrackMixer {
 public:
  void ProcessFrame(engine::Component* bound, const engine::timeline::MixerFrame& frame) override;
};

}  // namespace game
