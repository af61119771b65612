#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/core/ISceneSource.h"

namespace engine {

class ComponentRegistry;
class ContentScene;
class Engine;
class SceneObject;
struct TemplateDefinition;

// The content folder: build.json (the build list and settings), scenes/NAME.json,
// templates/NAME.json and settings/NAME.json. docs/content-format.md describes the files.
class ContentLibrary : public ISceneSource {
 public:
  // Reads and checks build.json and the settings files; every listed scene must have its file.
  // nullptr with `error` set when the folder, its build file or a settings file is missing or
  // wrong. `registry` must outlive the library.
  static std::unique_ptr<ContentLibrary> Open(std::string folder, const ComponentRegistry& registry,
                                              ContentError& error);

  std::vector<std::string> BuildList() const override { return scenes_; }
  // Reads scenes/NAME.json once and checks its shape, classes and field names; field values and
  // references are checked when the scene builds. The library must outlive the result.
  std::unique_ptr<IPreparedScene> Prepare(const std::string& name, ContentError& error) override;
  std::unique_ptr<ContentScene> PrepareScene(const std::string& name, ContentError& error) const;

  // The engine's template `name`, built from templates/NAME.json (with the templates it uses) if
  // the engine does not have it yet. Templates sleep outside every scene for the engine's life.
  SceneObject* LoadTemplate(Engine& engine, const std::string& name, ContentError& error) const;
  bool BuildTemplate(Engine& engine, const std::string& name, std::string& error) const;

  bool HasTemplate(const std::string& name) const;
  bool ReadTemplate(const std::string& name, TemplateDefinition& out, ContentError& error) const;

  // The "settings" object of build.json with, under "NAME", the object of each
  // settings/NAME.json; an empty object when there are none. Game code reads them at run time
  // through Application::settings().
  const nlohmann::json& settings() const { return settings_; }
  std::string folder() const { return folder_.string(); }
  const ComponentRegistry& registry() const { return registry_; }

 private:
  ContentLibrary(std::filesystem::path folder, const ComponentRegistry& registry)
      : folder_(std::move(folder)), registry_(registry) {}
  bool ReadSettingsFiles(ContentError& error);

  std::filesystem::path folder_;
  const ComponentRegistry& registry_;
  std::vector<std::string> scenes_;
  nlohmann::json settings_ = nlohmann::json::object();
};

}  // namespace engine
