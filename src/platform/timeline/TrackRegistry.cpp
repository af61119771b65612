/*
 * Owns the custom tracks by name; entries are never removed or replaced, so a pointer from Find
 * stays good as long as the registry lives.
 */
#include "platform/timeline/TrackRegistry.h"

namespace engine::timeline {

bool TrackRegistry::IsBuiltIn(std::string_view name) {
  return name == "Activation" || name == "Animation" || name == "Transform" || name == "Camera" || name == "Signal";
}

bool TrackRegistry::Add(std::string name, std::unique_ptr<CustomTrack> track) {
  // A refused track is destroyed on return, as the caller has given up ownership.
  if (!track || IsBuiltIn(name) || tracks_.count(name)) return false;
  tracks_.emplace(std::move(name), std::move(track));
  return true;
}

const CustomTrack* TrackRegistry::Find(std::string_view name) const {
  auto it = tracks_.find(name);
  return it == tracks_.end() ? nullptr : it->second.get();
}

}  // namespace engine::timeline
