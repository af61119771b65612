#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/content/ContentError.h"
#include "platform/core/EngineSystem.h"
#include "platform/model/ModelAsset.h"

namespace engine {
class Engine;
}

namespace engine::model {

// The glTF models of one content folder, loaded on first use and cached by path
// ("models/Officer.gltf"); ModelRenderers and Animators find it through Of(engine). A failed load
// is logged once per path and not tried again. Joins the engine when made and leaves it when
// destroyed (so it goes before the engine). Headless runs have one too: bones and poses do not
// need a renderer.
class ModelAssets : public EngineSystem {
 public:
  ModelAssets(Engine& engine, std::filesystem::path contentFolder);
  ~ModelAssets() override;
  ModelAssets(const ModelAssets&) = delete;
  ModelAssets& operator=(const ModelAssets&) = delete;

  static ModelAssets* Of(const Engine& engine);

  // The model, or nullptr after logging "FILE:POINTER: MESSAGE" once for that path.
  std::shared_ptr<const ModelAsset> Load(std::string_view path);
  // The same, without logging or remembering the failure.
  std::shared_ptr<const ModelAsset> TryLoad(std::string_view path, ContentError& error);
  const std::filesystem::path& folder() const { return folder_; }
  // Low memory: forgets every cached model, so the next Load reads its file again. Models in use
  // stay alive with their users.
  void LowMemory(Engine&) override { cache_.clear(); }

 private:
  Engine& engine_;
  std::filesystem::path folder_;
  std::map<std::string, std::shared_ptr<const ModelAsset>, std::less<>> cache_;  // nullptr: failed
};

}  // namespace engine::model
