#pragma once

#include <string>

#include "platform/content/ObjectDef.h"

namespace engine {

// A template file, read and checked: one object tree.
struct TemplateDefinition {
  std::string name;
  std::string file;  // "templates/NAME.json"
  ObjectDef object;
};

}  // namespace engine
