/*
 * Keeps a process-wide list of model caches so that one can be found from its engine, and fills
 * each cache from LoadGltf. Load stores failures as null entries and logs them, while TryLoad
 * stores successes only.
 */
#include "platform/model/ModelAssets.h"

#include <algorithm>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/model/GltfLoader.h"

namespace engine::model {

namespace {
std::vector<ModelAssets*>& All() {
  static std::vector<ModelAssets*> all;
  return all;
}
}  // namespace

ModelAssets::ModelAssets(Engine& engine, std::filesystem::path contentFolder)
    : engine_(engine), folder_(std::move(contentFolder)) {
  All().push_back(this);
  engine_.AddSystem(this);
}

ModelAssets::~ModelAssets() {
  engine_.RemoveSystem(this);
  auto& all = All();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

ModelAssets* ModelAssets::Of(const Engine& engine) {
  for (ModelAssets* a : All())
    if (&a->engine_ == &engine) return a;
  return nullptr;
}

std::shared_ptr<const ModelAsset> ModelAssets::TryLoad(std::string_view path, ContentError& error) {
  // A null entry left by Load is no hit here: the file is read again, so `error` is filled.
  if (auto it = cache_.find(path); it != cache_.end() && it->second) return it->second;
  auto asset = LoadGltf(folder_, path, error);
  // Replaces a remembered failure, so Load then returns the model too.
  if (asset) cache_[std::string(path)] = asset;
  return asset;
}

std::shared_ptr<const ModelAsset> ModelAssets::Load(std::string_view path) {
  if (auto it = cache_.find(path); it != cache_.end()) return it->second;
  ContentError error;
  auto asset = LoadGltf(folder_, path, error);
  if (!asset) Log::Error("model " + error.Text());
  cache_[std::string(path)] = asset;
  return asset;
}

}  // namespace engine::model
