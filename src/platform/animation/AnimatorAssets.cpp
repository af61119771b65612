#include "platform/animation/AnimatorAssets.h"

#include "platform/animation/AnimatorControllerParser.h"
#include "platform/content/JsonFile.h"

namespace engine {

namespace {

// Relative, non-empty, and never climbing out of the content folder.
bool IsContentPath(std::string_view path) {
  if (path.empty()) return false;
  std::filesystem::path p{std::string(path)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorAssets::Load(std::string_view path, ContentError& error) {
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
  cache_[file] = controller;
  return controller;
}

void AnimatorAssets::Add(std::string path, std::shared_ptr<const AnimatorController> controller) {
  cache_[std::move(path)] = std::move(controller);
}

}  // namespace engine
