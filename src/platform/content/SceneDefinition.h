#pragma once

#include <string>
#include <vector>

#include "platform/content/ObjectDef.h"

namespace engine {

// A scene file, read and checked: its top-level objects in order.
struct SceneDefinition {
  std::string name;
  std::string file;  // "scenes/NAME.json"
  std::vector<ObjectDef> objects;
};

}  // namespace engine
