#pragma once

#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/content/ComponentDef.h"
#include "platform/content/JsonPointer.h"

namespace engine {

// One object of a scene or template file, checked for shape, class and field names.
// A plain object leaves unset properties at the object defaults; an instance of a template
// (`instance` not empty) leaves them as the template has them.
struct ObjectDef {
  SharedJsonPointer pointer;  // of the object in its file
  std::string instance;       // template name, for an instance of a template
  std::optional<std::string> name;
  std::optional<std::string> tag;
  std::optional<int> layer;
  std::optional<bool> active;
  std::optional<glm::vec3> position;     // local, metres
  std::optional<glm::quat> rotation;     // local
  std::optional<glm::vec3> scale;        // local
  std::vector<ComponentDef> components;  // plain objects only
  std::vector<ObjectDef> children;       // plain objects only
  std::vector<ComponentDef> overrides;   // instances only: fields of the instance root's components
};

}  // namespace engine
