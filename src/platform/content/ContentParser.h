#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/content/JsonPointer.h"
#include "platform/content/ObjectDef.h"
#include "platform/content/SceneDefinition.h"
#include "platform/content/TemplateDefinition.h"

namespace engine {

class ComponentRegistry;

// Checks the JSON of one content file and turns it into plain definitions: shape, unknown keys,
// class names and field names. Field values stay JSON; they are read when the tree is built.
class ContentParser {
 public:
  // `file` is the path relative to the content folder, used in every error.
  ContentParser(const ComponentRegistry& registry, std::string file) : registry_(registry), file_(std::move(file)) {}

  bool ParseBuild(const nlohmann::json& document, std::vector<std::string>& scenes, nlohmann::json& settings,
                  ContentError& error) const;
  bool ParseScene(const nlohmann::json& document, const std::string& name, SceneDefinition& out,
                  ContentError& error) const;
  bool ParseTemplate(const nlohmann::json& document, const std::string& name, TemplateDefinition& out,
                     ContentError& error) const;

  // A scene or template name that maps to a file of its folder: not empty, no path separators,
  // not starting with '.'.
  static bool IsFileName(std::string_view name);

 private:
  bool ParseObject(const nlohmann::json& j, const SharedJsonPointer& at, ObjectDef& out, ContentError& error) const;
  bool ParseObjectProperties(const nlohmann::json& j, const std::string& pointer, ObjectDef& out,
                             ContentError& error) const;
  bool ParseComponent(const nlohmann::json& j, const SharedJsonPointer& at, ComponentDef& out,
                      ContentError& error) const;
  bool ParseOverrides(const nlohmann::json& j, const SharedJsonPointer& at, std::vector<ComponentDef>& out,
                      ContentError& error) const;
  bool CheckFieldNames(const nlohmann::json& fields, const std::string& pointer, const ComponentDef& def,
                       ContentError& error) const;
  bool CheckKeys(const nlohmann::json& j, const std::string& pointer, std::initializer_list<const char*> allowed,
                 const char* what, ContentError& error) const;
  bool Fail(ContentError& error, std::string pointer, std::string message) const;

  const ComponentRegistry& registry_;
  std::string file_;
};

}  // namespace engine
