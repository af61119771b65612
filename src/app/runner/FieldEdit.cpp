#include "app/runner/FieldEdit.h"

#include <nlohmann/json.hpp>

#include "app/runner/ScenePathResolver.h"
#include "app/runner/ValueText.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace runner {

bool SetFieldFromText(engine::Engine& engine, engine::Component& component, const engine::FieldInfo& field,
                      std::string_view text, std::string& error) {
  nlohmann::json value = ValueText::ParseJsonOrText(text);
  // A string field takes the text as written unless it is a quoted JSON string.
  if (field.typeName == "string" && !value.is_string()) value = std::string(text);
  ScenePathResolver resolver(engine);
  engine::FieldContext context;
  context.resolver = &resolver;
  context.registry = engine.registry();
  nlohmann::json before = field.write(component);
  engine::Engine::OutsideCall call(engine);
  if (field.read(component, value, context)) return true;
  if (field.write(component) != before) {
    // A read that failed part-way leaves the field as it was.
    engine::FieldContext restore;
    restore.resolver = &resolver;
    restore.registry = engine.registry();
    field.read(component, before, restore);
  }
  error = (context.errorPointer.empty() ? "" : "at " + context.errorPointer + ": ") + context.error;
  return false;
}

}  // namespace runner
