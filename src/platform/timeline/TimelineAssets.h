#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/ContentError.h"
#include "platform/timeline/TimelineAsset.h"

namespace engine::timeline {

class TrackRegistry;

// The timeline files of one content folder ("timelines/Landing.json"), parsed on first use and
// cached by path. `tracks` (the custom track kinds) must outlive this object and its assets.
class TimelineAssets {
 public:
  TimelineAssets(std::filesystem::path contentFolder, const TrackRegistry* tracks)
      : folder_(std::move(contentFolder)), tracks_(tracks) {}

  // The cached asset, or the file read and parsed now; nullptr with `error` set otherwise.
  // Failures are not cached: a fixed file loads on the next call.
  std::shared_ptr<const TimelineAsset> Load(std::string_view path, ContentError& error);
  // Makes an asset built in code loadable under `path`.
  void Add(std::string path, std::shared_ptr<const TimelineAsset> asset);

  const TrackRegistry* tracks() const { return tracks_; }

 private:
  std::filesystem::path folder_;
  const TrackRegistry* tracks_;
  std::map<std::string, std::shared_ptr<const TimelineAsset>, std::less<>> cache_;
};

}  // namespace engine::timeline
