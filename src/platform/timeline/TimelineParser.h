#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/timeline/TimelineAsset.h"

namespace engine::timeline {

class TrackRegistry;

// Reads a timeline file (docs/timeline.md) into an asset. Everything that can be checked without a
// scene is checked here: keys, types, negative or zero durations, clips past the timeline's end,
// overlapping clips on a track that does not mix, unknown track types. References to scene
// objects are checked when the asset is bound (TimelineInstance::Bind).
class TimelineParser {
 public:
  TimelineParser(const TrackRegistry* tracks, std::string file) : tracks_(tracks), file_(std::move(file)) {}

  // False with `error` naming the file and JSON pointer of the first mistake.
  bool Parse(const nlohmann::json& document, TimelineAsset& out, ContentError& error) const;

 private:
  const TrackRegistry* tracks_;
  std::string file_;
};

}  // namespace engine::timeline
