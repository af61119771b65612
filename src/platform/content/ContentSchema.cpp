/*
 * Produces one JSON Schema for build, scene and template files; settings files are not covered.
 * The shapes are written by hand and repeat the rules of ContentParser, so a key added there must
 * be added here too, while classes, fields and operations come from the registry. Shared shapes
 * live in "$defs" and point to each other through Ref, which lets an object contain objects. A
 * name given to Ref needs an entry that ContentSchema puts in `defs`.
 */
#include "platform/content/ContentSchema.h"

#include <algorithm>
#include <string>

#include "platform/core/ComponentRegistry.h"

namespace engine {

using nlohmann::json;

namespace {

// Ref("name") gives {"$ref": "#/$defs/name"}. In nlohmann::json a braced list becomes an object if
// each element is a pair starting with a string, and an array otherwise; the literals below rely
// on this.
json Ref(const std::string& def) { return {{"$ref", "#/$defs/" + def}}; }

// "additionalProperties" sees only the "properties" beside it, so every allowed key must be passed
// in here. Conditions added later through "allOf" can narrow a key but not allow a new one.
json ClosedObject(json properties, json required = json::array()) {
  json schema = {{"type", "object"}, {"properties", std::move(properties)}, {"additionalProperties", false}};
  if (!required.empty()) schema["required"] = std::move(required);
  return schema;
}

// Name, tag, layer, active flag and pose: the properties a plain object and an instance share.
json ObjectProperties() {
  return {
      {"name", Ref("name")},
      {"tag", {{"type", "string"}, {"minLength", 1}}},
      {"layer", {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}}},
      {"active", {{"type", "boolean"}}},
      {"position", Ref("vector3")},
      {"rotation", Ref("vector3")},
      {"scale", Ref("vector3")},
  };
}

json FieldsOf(const ClassInfo& cls) {
  json properties = json::object();
  for (const FieldInfo* field : cls.AllFields()) {
    // Left out, a read-only field is refused by the closed object, as CheckFieldNames does.
    if (field->readOnly) continue;
    // A field without a schema function gets an empty schema, which accepts any value.
    json schema = field->schema ? field->schema() : json::object();
    schema["description"] = field->typeName;
    properties[field->name] = std::move(schema);
  }
  return ClosedObject(std::move(properties));
}

json ComponentSchema(const ComponentRegistry& registry) {
  json creatable = json::array();
  json perClass = json::array();
  for (const ClassInfo* cls : registry.All()) {
    if (!cls->create) continue;
    creatable.push_back(cls->name);
    // Ties "fields" to the class: a component of class X must match "fields.X". "properties" alone
    // also holds when "class" is missing, so without "required" such a component would be tested
    // against the fields of every class.
    perClass.push_back({{"if", {{"properties", {{"class", {{"const", cls->name}}}}}, {"required", {"class"}}}},
                        {"then", {{"properties", {{"fields", Ref("fields." + cls->name)}}}}}});
  }
  json schema = ClosedObject(
      {{"class", {{"enum", creatable}}}, {"enabled", {{"type", "boolean"}}}, {"fields", {{"type", "object"}}}},
      {"class"});
  schema["allOf"] = std::move(perClass);
  return schema;
}

json EventListSchema(const ComponentRegistry& registry) {
  json classes = json::array();
  json perClass = json::array();
  // A call without "component" can only be SetActive, and needs a boolean argument. With a
  // component, the rules below limit the operation to those of its class and leave the argument
  // open.
  perClass.push_back({{"if", {{"not", {{"required", {"component"}}}}}},
                      {"then",
                       {{"properties", {{"operation", {{"const", "SetActive"}}}, {"argument", {{"type", "boolean"}}}}},
                        {"required", {"argument"}}}}});
  // Abstract classes are included here, unlike in ComponentSchema, as a call only names a
  // component and does not create one.
  for (const ClassInfo* cls : registry.All()) {
    classes.push_back(cls->name);
    json operations = json::array();
    // Overloads and overrides share a name; the list names each once.
    for (const OperationInfo* op : cls->AllOperations())
      if (std::find(operations.begin(), operations.end(), op->name) == operations.end()) operations.push_back(op->name);
    perClass.push_back({{"if", {{"properties", {{"component", {{"const", cls->name}}}}}, {"required", {"component"}}}},
                        {"then", {{"properties", {{"operation", {{"enum", operations}}}}}}}});
  }
  json call = ClosedObject({{"target", Ref("reference")},
                            {"component", {{"enum", classes}}},
                            {"operation", {{"type", "string"}}},
                            {"argument", json::object()}},
                           {"target", "operation"});
  call["allOf"] = std::move(perClass);
  return {{"type", "array"}, {"items", std::move(call)}};
}

}  // namespace

json ContentSchema(const ComponentRegistry& registry) {
  json defs = json::object();
  defs["buildFile"] =
      ClosedObject({{"scenes", {{"type", "array"}, {"items", Ref("name")}, {"minItems", 1}, {"uniqueItems", true}}},
                    {"settings", {{"type", "object"}}}},
                   {"scenes"});
  defs["sceneFile"] = ClosedObject({{"scene", Ref("name")}, {"objects", {{"type", "array"}, {"items", Ref("object")}}}},
                                   {"scene", "objects"});
  defs["templateFile"] = ClosedObject({{"template", Ref("name")}, {"object", Ref("object")}}, {"template", "object"});
  // Serves for object names as well as file names, so it is looser than IsFileName: a leading '.'
  // or a backslash passes here.
  defs["name"] = {{"type", "string"}, {"pattern", "^[^/]+$"}};
  // "Canvas/Panel/Title" matches; a leading, trailing or doubled slash does not.
  defs["path"] = {{"type", "string"}, {"pattern", "^[^/]+(/[^/]+)*$"}};
  defs["vector3"] = {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 3}};

  json plain = ObjectProperties();
  plain["components"] = {{"type", "array"}, {"items", Ref("component")}};
  plain["children"] = {{"type", "array"}, {"items", Ref("object")}};
  json instance = ObjectProperties();
  instance["instance"] = Ref("name");
  instance["fields"] = Ref("fieldOverrides");
  // Chooses by the presence of "instance", as ParseObject does, so a mistake is reported against
  // the one shape that applies.
  defs["object"] = {{"if", {{"required", {"instance"}}}},
                    {"then", ClosedObject(std::move(instance), {"instance"})},
                    {"else", ClosedObject(std::move(plain), {"name"})}};
  defs["component"] = ComponentSchema(registry);

  json overrides = json::object();
  for (const ClassInfo* cls : registry.All()) {
    // Makes the "fields.CLASS" entries that ComponentSchema already refers to, for abstract
    // classes too, since overrides may name them.
    overrides[cls->name] = Ref("fields." + cls->name);
    defs["fields." + cls->name] = FieldsOf(*cls);
  }
  defs["fieldOverrides"] = ClosedObject(std::move(overrides));

  json byPathOrTemplate = ClosedObject({{"path", Ref("path")}, {"template", Ref("name")}});
  // Exactly one property: both {} and an object with "path" and "template" together fail.
  byPathOrTemplate["minProperties"] = 1;
  byPathOrTemplate["maxProperties"] = 1;
  json withComponent = ClosedObject(
      {{"path", Ref("path")}, {"template", Ref("name")}, {"component", {{"type", "string"}}}}, {"component"});
  // With "component" as a third key, counting properties no longer works, so exactly one of the
  // two is demanded by name.
  withComponent["oneOf"] = {{{"required", {"path"}}}, {{"required", {"template"}}}};
  // The alternatives cannot overlap, as "oneOf" needs: the third refuses "component" and the
  // fourth requires it.
  defs["reference"] = {
      {"description",
       "A path of names from a top-level object of the scene (inside a template: from the template root), "
       "{\"template\": NAME} for a template's root, {\"path\" or \"template\", \"component\": CLASS} for a "
       "component, or null"},
      {"oneOf", {{{"type", "null"}}, Ref("path"), std::move(byPathOrTemplate), std::move(withComponent)}}};
  defs["color"] = {{"oneOf",
                    {{{"type", "string"}, {"pattern", "^#([0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})$"}},
                     {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", 3}, {"maxItems", 4}}}}};
  defs["eventList"] = EventListSchema(registry);

  // Each kind of file requires a key that the other two refuse ("scenes", "scene", "template"), so
  // a document matches at most one.
  return {{"$schema", "https://json-schema.org/draft/2020-12/schema"},
          {"title", "Game content: the build list, scene files and template files"},
          {"oneOf", {Ref("buildFile"), Ref("sceneFile"), Ref("templateFile")}},
          {"$defs", std::move(defs)}};
}

}  // namespace engine
