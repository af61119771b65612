#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/content/JsonPointer.h"

namespace engine {

struct ClassInfo;

// One component as content states it, checked against the registry but not yet built. Also used
// for the per-class field overrides of a template instance (there `enabled` is not used).
struct ComponentDef {
  const ClassInfo* cls = nullptr;  // owned by the registry, which outlives every definition
  bool enabled = true;
  nlohmann::json fields = nlohmann::json::object();  // field name -> value, read when the tree is built
  SharedJsonPointer pointer;                         // of the component (or of the override) in its file
  SharedJsonPointer fieldsPointer;                   // of its "fields" object
};

}  // namespace engine
