/*
 * Walks the JSON of a file from the top down and stops at the first thing that is wrong. The scene
 * and template parses hand their objects to ParseObject, which calls itself for children and
 * passes component data to ParseComponent or ParseOverrides. Each failure is made by Fail, which
 * adds the file and returns false, so one error ends the whole walk. The file-level parses fill
 * local results and move them out at the very end, leaving the caller's output untouched on
 * failure; the inner methods write straight into those locals.
 */
#include "platform/content/ContentParser.h"

#include <algorithm>
#include <cctype>

#include "platform/content/JsonPointer.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/FieldTraits.h"

namespace engine {

using nlohmann::json;

namespace {

// Layers run from 0 to 31. The error text in ParseObjectProperties and the "layer" range in
// ContentSchema.cpp spell out the same limit and must change with it.
constexpr int kLayerCount = 32;

// The size test comes first because std::equal with three iterators would read past the end of a
// shorter `b`. The characters are taken as unsigned since std::tolower is undefined for negative
// values.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

// nullptr means the key is absent. A key that is present with the value null still gives a
// pointer, so "name": null fails the type check instead of passing for a missing name. The pointer
// is into `j` and lives no longer than it.
const json* Member(const json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

}  // namespace

// The leading-dot test also refuses "." and "..", which contain no separator.
bool ContentParser::IsFileName(std::string_view name) {
  return !name.empty() && name.front() != '.' && name.find_first_of("/\\") == std::string_view::npos;
}

bool ContentParser::Fail(ContentError& error, std::string pointer, std::string message) const {
  error = ContentError{file_, std::move(pointer), std::move(message)};
  return false;
}

// Refusing unknown keys turns a misspelt optional key, say "postion", into an error where it would
// otherwise be ignored without a word. `j` must already be known to be an object, because key()
// throws on the iterators of other JSON types.
bool ContentParser::CheckKeys(const json& j, const std::string& pointer, std::initializer_list<const char*> allowed,
                              const char* what, ContentError& error) const {
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (std::any_of(allowed.begin(), allowed.end(), [&](const char* key) { return it.key() == key; })) continue;
    std::string list;
    for (const char* key : allowed) list += (list.empty() ? "" : ", ") + std::string(key);
    return Fail(error, JsonPointerJoin(pointer, it.key()),
                "unknown key '" + it.key() + "' in " + what + " (allowed: " + list + ")");
  }
  return true;
}

bool ContentParser::ParseBuild(const json& document, std::vector<std::string>& scenes, json& settings,
                               ContentError& error) const {
  if (!document.is_object()) return Fail(error, "", "expected an object {\"scenes\": [...]}");
  if (!CheckKeys(document, "", {"scenes", "settings"}, "the build file", error)) return false;
  const json* list = Member(document, "scenes");
  if (!list) return Fail(error, "", "the build file needs \"scenes\", the scene names in build order");
  if (!list->is_array() || list->empty()) return Fail(error, "/scenes", "expected a list of at least one scene name");
  std::vector<std::string> names;
  for (std::size_t i = 0; i < list->size(); ++i) {
    const json& entry = (*list)[i];
    std::string pointer = JsonPointerJoin("/scenes", i);
    if (!entry.is_string() || !IsFileName(entry.get_ref<const std::string&>()))
      return Fail(error, pointer, "expected a scene name (no '/', '\\' or leading '.')");
    const std::string& name = entry.get_ref<const std::string&>();
    // Each name is compared with those before it, so for ["Menu", "menu"] the error points at the
    // second, "/scenes/1".
    for (const std::string& earlier : names)
      if (SameIgnoringCase(earlier, name))
        return Fail(error, pointer, "scene '" + name + "' is listed twice (names are matched ignoring case)");
    names.push_back(name);
  }
  json options = json::object();
  if (const json* s = Member(document, "settings")) {
    if (!s->is_object()) return Fail(error, "/settings", "expected an object");
    // The identifier is the one setting whose value is checked here, and only if present; the rest
    // are copied as they are.
    const json* id = Member(*s, "identifier");
    if (id && (!id->is_string() || id->get_ref<const std::string&>().empty()))
      return Fail(error, "/settings/identifier", "expected the package identifier, a non-empty string");
    options = *s;
  }
  scenes = std::move(names);
  settings = std::move(options);
  return true;
}

bool ContentParser::ParseScene(const json& document, const std::string& name, SceneDefinition& out,
                               ContentError& error) const {
  if (!document.is_object()) return Fail(error, "", "expected an object {\"scene\": NAME, \"objects\": [...]}");
  if (!CheckKeys(document, "", {"scene", "objects"}, "a scene file", error)) return false;
  const json* sceneName = Member(document, "scene");
  if (!sceneName) return Fail(error, "", "a scene file needs \"scene\": \"" + name + "\"");
  // The name inside must equal the requested one, so a file that was copied or renamed without
  // editing its "scene" is refused.
  if (!sceneName->is_string() || sceneName->get_ref<const std::string&>() != name)
    return Fail(error, "/scene", "expected \"" + name + "\", the name of the file");
  const json* objects = Member(document, "objects");
  if (!objects) return Fail(error, "", "a scene file needs \"objects\", a list of objects");
  if (!objects->is_array()) return Fail(error, "/objects", "expected a list of objects");
  SceneDefinition scene;
  scene.name = name;
  scene.file = file_;
  // Sized up front so that each object is parsed in place and keeps its index from the file: the
  // third one has the pointer "/objects/2".
  scene.objects.resize(objects->size());
  for (std::size_t i = 0; i < objects->size(); ++i)
    if (!ParseObject((*objects)[i], SharedJsonPointer().Child("objects").Child(i), scene.objects[i], error))
      return false;
  out = std::move(scene);
  return true;
}

bool ContentParser::ParseTemplate(const json& document, const std::string& name, TemplateDefinition& out,
                                  ContentError& error) const {
  if (!document.is_object()) return Fail(error, "", "expected an object {\"template\": NAME, \"object\": {...}}");
  if (!CheckKeys(document, "", {"template", "object"}, "a template file", error)) return false;
  const json* templateName = Member(document, "template");
  if (!templateName) return Fail(error, "", "a template file needs \"template\": \"" + name + "\"");
  if (!templateName->is_string() || templateName->get_ref<const std::string&>() != name)
    return Fail(error, "/template", "expected \"" + name + "\", the name of the file");
  const json* object = Member(document, "object");
  if (!object) return Fail(error, "", "a template file needs \"object\", its root object");
  TemplateDefinition definition;
  definition.name = name;
  definition.file = file_;
  // The root takes the same path as any other object, so it may itself be an instance of another
  // template. Cycles between templates are not looked for here; they come out when the template is
  // built.
  if (!ParseObject(*object, SharedJsonPointer().Child("object"), definition.object, error)) return false;
  out = std::move(definition);
  return true;
}

// The presence of "instance" decides between two shapes. An instance names a template and may
// override properties and fields, but "components" or "children" beside it count as unknown keys.
// A plain object lists its own components and children and must have a name, which an instance may
// leave out.
bool ContentParser::ParseObject(const json& j, const SharedJsonPointer& at, ObjectDef& out, ContentError& error) const {
  const std::string pointer = at.Text();
  if (!j.is_object()) return Fail(error, pointer, "expected an object {\"name\": ..., ...}");
  // The definition carries its own place in the file, as the JSON document is not kept with it.
  out.pointer = at;
  if (const json* instance = Member(j, "instance")) {
    if (!CheckKeys(j, pointer,
                   {"instance", "name", "tag", "layer", "active", "position", "rotation", "scale", "fields"},
                   "a template instance", error))
      return false;
    // Only the form of the name is checked. A well-formed name of a template that does not exist
    // passes here and fails when the tree is built.
    if (!instance->is_string() || !IsFileName(instance->get_ref<const std::string&>()))
      return Fail(error, JsonPointerJoin(pointer, "instance"), "expected a template name");
    out.instance = instance->get<std::string>();
    if (!ParseObjectProperties(j, pointer, out, error)) return false;
    if (const json* fields = Member(j, "fields"))
      if (!ParseOverrides(*fields, at.Child("fields"), out.overrides, error)) return false;
    return true;
  }
  if (!CheckKeys(j, pointer,
                 {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
                 "an object", error))
    return false;
  // Tested here because ParseObjectProperties treats each of its keys as optional.
  if (!Member(j, "name")) return Fail(error, pointer, "an object needs a \"name\"");
  if (!ParseObjectProperties(j, pointer, out, error)) return false;
  if (const json* components = Member(j, "components")) {
    std::string listPointer = JsonPointerJoin(pointer, "components");
    if (!components->is_array()) return Fail(error, listPointer, "expected a list of components");
    out.components.resize(components->size());
    SharedJsonPointer list = at.Child("components");
    for (std::size_t i = 0; i < components->size(); ++i)
      if (!ParseComponent((*components)[i], list.Child(i), out.components[i], error)) return false;
  }
  if (const json* children = Member(j, "children")) {
    std::string listPointer = JsonPointerJoin(pointer, "children");
    if (!children->is_array()) return Fail(error, listPointer, "expected a list of objects");
    out.children.resize(children->size());
    SharedJsonPointer list = at.Child("children");
    for (std::size_t i = 0; i < children->size(); ++i)
      if (!ParseObject((*children)[i], list.Child(i), out.children[i], error)) return false;
  }
  return true;
}

// A key that is absent leaves its member of `out` as it was. For position and scale that is an
// empty optional, so "not given" stays distinct from a given zero vector.
bool ContentParser::ParseObjectProperties(const json& j, const std::string& pointer, ObjectDef& out,
                                          ContentError& error) const {
  if (const json* name = Member(j, "name")) {
    if (!name->is_string() || name->get_ref<const std::string&>().empty())
      return Fail(error, JsonPointerJoin(pointer, "name"), "expected a non-empty name");
    if (name->get_ref<const std::string&>().find('/') != std::string::npos)
      return Fail(error, JsonPointerJoin(pointer, "name"), "a name cannot contain '/', which separates path names");
    out.name = name->get<std::string>();
  }
  if (const json* tag = Member(j, "tag")) {
    if (!tag->is_string() || tag->get_ref<const std::string&>().empty())
      return Fail(error, JsonPointerJoin(pointer, "tag"), "expected a non-empty tag");
    out.tag = tag->get<std::string>();
  }
  if (const json* layer = Member(j, "layer")) {
    // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
    // compared in its own 64-bit type before the narrowing to int. 31 passes, 32 and -1 fail, and
    // 4294967296 fails too, where converting to int first could have turned it into 0. A value
    // written as 3.0 is a float and is refused.
    if (!layer->is_number_integer() ||
        (layer->is_number_unsigned() ? layer->get<std::uint64_t>() >= kLayerCount
                                     : layer->get<std::int64_t>() < 0 || layer->get<std::int64_t>() >= kLayerCount))
      return Fail(error, JsonPointerJoin(pointer, "layer"), "expected a layer number 0..31");
    out.layer = layer->get<int>();
  }
  if (const json* active = Member(j, "active")) {
    if (!active->is_boolean()) return Fail(error, JsonPointerJoin(pointer, "active"), "expected true or false");
    out.active = active->get<bool>();
  }
  FieldContext ctx;
  // An absent key counts as success. `into` is assigned only after a complete read, and
  // `ctx.pointer` is set before it so that the reader knows which key it is in.
  auto readVector = [&](const char* key, std::optional<glm::vec3>& into) {
    const json* value = Member(j, key);
    if (!value) return true;
    ctx.pointer = JsonPointerJoin(pointer, key);
    glm::vec3 v;
    if (!FieldTraits<glm::vec3>::Read(*value, v, ctx)) return Fail(error, ctx.errorPointer, ctx.error);
    into = v;
    return true;
  };
  if (!readVector("position", out.position) || !readVector("scale", out.scale)) return false;
  // Rotation is written as three numbers, like the vectors (see "vector3" in ContentSchema.cpp),
  // but is held as a quaternion, so it cannot go through readVector.
  if (const json* rotation = Member(j, "rotation")) {
    ctx.pointer = JsonPointerJoin(pointer, "rotation");
    glm::quat q;
    if (!FieldTraits<glm::quat>::Read(*rotation, q, ctx)) return Fail(error, ctx.errorPointer, ctx.error);
    out.rotation = q;
  }
  return true;
}

bool ContentParser::ParseComponent(const json& j, const SharedJsonPointer& at, ComponentDef& out,
                                   ContentError& error) const {
  const std::string pointer = at.Text();
  if (!j.is_object()) return Fail(error, pointer, "expected a component {\"class\": NAME, ...}");
  if (!CheckKeys(j, pointer, {"class", "enabled", "fields"}, "a component", error)) return false;
  out.pointer = at;
  // Here the fields sit one level below the component, for example
  // "/objects/0/components/1/fields". In ParseOverrides the two pointers are the same.
  out.fieldsPointer = at.Child("fields");
  const json* className = Member(j, "class");
  if (!className) return Fail(error, pointer, "a component needs a \"class\"");
  std::string classPointer = JsonPointerJoin(pointer, "class");
  if (!className->is_string()) return Fail(error, classPointer, "expected a class name");
  // The class has to be resolved before the fields are looked at, since CheckFieldNames finds them
  // through `out.cls`.
  out.cls = registry_.Find(className->get_ref<const std::string&>());
  if (!out.cls) return Fail(error, classPointer, "unknown component class '" + className->get<std::string>() + "'");
  // A class without a `create` function is known to the registry but cannot be made.
  if (!out.cls->create)
    return Fail(error, classPointer, "class '" + out.cls->name + "' is abstract; content cannot create it");
  if (const json* enabled = Member(j, "enabled")) {
    if (!enabled->is_boolean()) return Fail(error, JsonPointerJoin(pointer, "enabled"), "expected true or false");
    out.enabled = enabled->get<bool>();
  }
  if (const json* fields = Member(j, "fields")) {
    if (!CheckFieldNames(*fields, JsonPointerJoin(pointer, "fields"), out, error)) return false;
    out.fields = *fields;
  }
  return true;
}

// Adds one definition per class name. An object's keys are unique, so a class appears at most
// once, and nlohmann::json iterates them in sorted order, not in the order of the file. Whether
// the template has such a component is not checked here. Abstract classes are accepted, unlike in
// ParseComponent, because an override creates nothing.
bool ContentParser::ParseOverrides(const json& j, const SharedJsonPointer& at, std::vector<ComponentDef>& out,
                                   ContentError& error) const {
  const std::string pointer = at.Text();
  if (!j.is_object()) return Fail(error, pointer, "expected an object {\"ClassName\": {\"field\": value}}");
  for (auto it = j.begin(); it != j.end(); ++it) {
    ComponentDef def;
    // The value under the class name is itself the object of fields, so one pointer, such as
    // "/objects/2/fields/Button", serves for both.
    def.pointer = def.fieldsPointer = at.Child(it.key());
    const std::string fieldsPointer = JsonPointerJoin(pointer, it.key());
    def.cls = registry_.Find(it.key());
    if (!def.cls) return Fail(error, fieldsPointer, "unknown component class '" + it.key() + "'");
    if (!CheckFieldNames(it.value(), fieldsPointer, def, error)) return false;
    def.fields = it.value();
    out.push_back(std::move(def));
  }
  return true;
}

// Needs `def.cls` to be set. Only names are checked: a value of the wrong type passes here and is
// found when the field is read. Read-only fields do exist, so they get a message of their own
// instead of "has no field".
bool ContentParser::CheckFieldNames(const json& fields, const std::string& pointer, const ComponentDef& def,
                                    ContentError& error) const {
  if (!fields.is_object()) return Fail(error, pointer, "expected an object {\"field\": value}");
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const FieldInfo* field = def.cls->FindField(it.key());
    if (!field)
      return Fail(error, JsonPointerJoin(pointer, it.key()),
                  "class " + def.cls->name + " has no field '" + it.key() + "'");
    if (field->readOnly)
      return Fail(error, JsonPointerJoin(pointer, it.key()),
                  "field " + def.cls->name + "." + it.key() + " is read-only: it shows state and cannot be set");
  }
  return true;
}

}  // namespace engine
