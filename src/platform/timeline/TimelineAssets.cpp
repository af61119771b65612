/*
 * Hands out parsed timelines by path, from the cache or else by reading the JSON file and parsing
 * it into a new asset.
 */
#include "platform/timeline/TimelineAssets.h"

#include "platform/content/ContentPath.h"
#include "platform/content/JsonFile.h"
#include "platform/timeline/TimelineParser.h"

namespace engine::timeline {

std::shared_ptr<const TimelineAsset> TimelineAssets::Load(std::string_view path, ContentError& error) {
  if (auto it = cache_.find(path); it != cache_.end()) {
    error = {};
    return it->second;
  }
  std::string file(path);
  // Checked after the cache, so a path given to Add need not be a content path.
  if (!IsContentPath(path)) {
    error = ContentError{file, "", "a timeline path must be relative to the content folder, without \"..\""};
    return nullptr;
  }
  nlohmann::json document;
  if (!ReadJsonFile(folder_, file, document, error)) return nullptr;
  auto asset = std::make_shared<TimelineAsset>();
  if (!TimelineParser(tracks_, file).Parse(document, *asset, error)) return nullptr;
  cache_[file] = asset;
  return asset;
}

void TimelineAssets::Add(std::string path, std::shared_ptr<const TimelineAsset> asset) {
  // Replaces an earlier entry; whoever holds that asset keeps it.
  cache_[std::move(path)] = std::move(asset);
}

}  // namespace engine::timeline
