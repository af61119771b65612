#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class ComponentRegistry;

// The JSON Schema (draft 2020-12) of build, scene and template files for the classes of `registry`:
// the shared shapes (object, component, reference, color, eventList) and, per class, the schema of
// its "fields" object ("fields.CLASS"). content/schema/content.schema.json is this for the game's
// registry.
nlohmann::json ContentSchema(const ComponentRegistry& registry);

}  // namespace engine
