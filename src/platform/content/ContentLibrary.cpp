/*
 * Maps scene, template and settings names to files under one folder and takes each through two
 * steps: read the JSON, then check it into a definition. The first failure fills `error` and ends
 * the call. Open fills the scene list and the settings once; scene and template files are read
 * from disk again at each request, since no parsed definition is kept here. LoadTemplate goes one
 * step further and runs a builder that lives for that one load.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <system_error>

#include "platform/content/ContentBuilder.h"
#include "platform/content/ContentParser.h"
#include "platform/content/ContentScene.h"
#include "platform/content/JsonFile.h"
#include "platform/content/JsonPointer.h"
#include "platform/content/TemplateDefinition.h"
#include "platform/core/Engine.h"

namespace engine {

namespace {
std::string SceneFile(const std::string& name) { return "scenes/" + name + ".json"; }
std::string TemplateFile(const std::string& name) { return "templates/" + name + ".json"; }
}  // namespace

std::unique_ptr<ContentLibrary> ContentLibrary::Open(std::string folder, const ComponentRegistry& registry,
                                                     ContentError& error) {
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    error = {folder, "", "there is no content folder here"};
    return nullptr;
  }
  // std::make_unique cannot reach the private constructor, hence the plain `new`.
  std::unique_ptr<ContentLibrary> library(new ContentLibrary(folder, registry));
  nlohmann::json document;
  if (!ReadJsonFile(library->folder_, "build.json", document, error)) return nullptr;
  ContentParser parser(registry, "build.json");
  if (!parser.ParseBuild(document, library->scenes_, library->settings_, error)) return nullptr;
  // Must follow ParseBuild, which replaces `settings_` as a whole and would drop what the files
  // added.
  if (!library->ReadSettingsFiles(error)) return nullptr;
  for (std::size_t i = 0; i < library->scenes_.size(); ++i) {
    const std::string file = SceneFile(library->scenes_[i]);
    // Only the file's presence is checked; its content waits for PrepareScene. A missing third
    // scene is reported at "/scenes/2" of build.json.
    if (!std::filesystem::is_regular_file(library->folder_ / file, ec)) {
      error = {"build.json", JsonPointerJoin("/scenes", i), "the scene has no file " + file};
      return nullptr;
    }
  }
  return library;
}

bool ContentLibrary::ReadSettingsFiles(ContentError& error) {
  std::error_code ec;
  const std::filesystem::path folder = folder_ / "settings";
  // The settings folder is optional, so its absence counts as success.
  if (!std::filesystem::is_directory(folder, ec)) return true;
  std::vector<std::string> names;
  // A folder that cannot be opened gives an iterator already at its end: the loop is skipped and
  // `ec` tells why below.
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
    if (entry.path().extension() == ".json" && entry.is_regular_file(ec)) names.push_back(entry.path().stem().string());
  if (ec) {
    error = {"settings/", "", "the settings folder cannot be read: " + ec.message()};
    return false;
  }
  // Directory order is unspecified; sorting makes the first error reported the same on each run.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const std::string file = "settings/" + name + ".json";
    nlohmann::json document;
    if (!ReadJsonFile(folder_, file, document, error)) return false;
    if (!document.is_object()) {
      error = {file, "", "expected an object of settings {\"NAME\": VALUE, ...}"};
      return false;
    }
    if (settings_.contains(name)) {
      error = {file, "", "build.json's \"settings\" has \"" + name + "\" too; keep the settings in one place"};
      return false;
    }
    settings_[name] = std::move(document);
  }
  return true;
}

std::unique_ptr<IPreparedScene> ContentLibrary::Prepare(const std::string& name, ContentError& error) {
  return PrepareScene(name, error);
}

std::unique_ptr<ContentScene> ContentLibrary::PrepareScene(const std::string& name, ContentError& error) const {
  // Checked before the name becomes part of a path. The error names the folder because there is no
  // file to name.
  if (!ContentParser::IsFileName(name)) {
    error = {"scenes/", "", "'" + name + "' is not a scene name"};
    return nullptr;
  }
  const std::string file = SceneFile(name);
  nlohmann::json document;
  if (!ReadJsonFile(folder_, file, document, error)) return nullptr;
  SceneDefinition definition;
  if (!ContentParser(registry_, file).ParseScene(document, name, definition, error)) return nullptr;
  return std::make_unique<ContentScene>(*this, std::move(definition));
}

bool ContentLibrary::HasTemplate(const std::string& name) const {
  std::error_code ec;
  return ContentParser::IsFileName(name) && std::filesystem::is_regular_file(folder_ / TemplateFile(name), ec);
}

bool ContentLibrary::ReadTemplate(const std::string& name, TemplateDefinition& out, ContentError& error) const {
  const std::string file = TemplateFile(name);
  if (!ContentParser::IsFileName(name)) {
    error = {file, "", "'" + name + "' is not a template name"};
    return false;
  }
  nlohmann::json document;
  if (!ReadJsonFile(folder_, file, document, error)) return false;
  return ContentParser(registry_, file).ParseTemplate(document, name, out, error);
}

SceneObject* ContentLibrary::LoadTemplate(Engine& engine, const std::string& name, ContentError& error) const {
  ContentBuilder builder(engine, *this);
  SceneObject* root = builder.Template(name, error);
  if (!root) {
    // The builder leaves the file empty for an unknown template or a cycle. There is no place of
    // use here, so the template's own file stands in.
    if (error.file.empty()) error.file = TemplateFile(name);
    return nullptr;
  }
  // The builder still owns a template it has just built; without Commit, `root` would dangle once
  // the builder is destroyed.
  builder.Commit();
  return root;
}

bool ContentLibrary::BuildTemplate(Engine& engine, const std::string& name, std::string& error) const {
  ContentError failure;
  if (LoadTemplate(engine, name, failure)) return true;
  error = failure.Text();
  return false;
}

}  // namespace engine
