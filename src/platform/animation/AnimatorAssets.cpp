/*
 * Loads controllers from JSON files in the content folder and shares them through a cache keyed by
 * path. Controllers added in code are also held in a second map, from which the cache can be
 * refilled.
 */
#include "platform/animation/AnimatorAssets.h"

#include "platform/animation/AnimatorControllerParser.h"
#include "platform/content/ContentPath.h"
#include "platform/content/JsonFile.h"

namespace engine {

std::shared_ptr<const AnimatorController> AnimatorAssets::Load(std::string_view path, ContentError& error) {
  // The cache is asked before the path check, so a controller added in code is found whatever its
  // path looks like.
  if (auto it = cache_.find(path); it != cache_.end()) {
    error = {};
    return it->second;
  }
  std::string file(path);
  if (!IsContentPath(path)) {
    error = ContentError{file, "", "a controller path must be relative to the content folder, without \"..\""};
    return nullptr;
  }
  nlohmann::json document;
  if (!ReadJsonFile(folder_, file, document, error)) return nullptr;
  auto controller = std::make_shared<AnimatorController>();
  if (!AnimatorControllerParser(hooks_, file).Parse(document, *controller, error)) return nullptr;
  // Stored only once parsing has succeeded, so a half-filled controller is never handed out.
  cache_[file] = controller;
  return controller;
}

void AnimatorAssets::Add(std::string path, std::shared_ptr<const AnimatorController> controller) {
  added_[path] = controller;
  cache_[std::move(path)] = std::move(controller);
}

}  // namespace engine
