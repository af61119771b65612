/*
 * Finds the scene object or template that a reference names. ResolveObject sorts out the two forms
 * a reference can take, and Find walks a path one name at a time from the scene roots down. A
 * failure returns nullptr with `error` set; a success leaves `error` as it was.
 */
#include "app/runner/ScenePathResolver.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

namespace runner {

using engine::SceneObject;

namespace {

SceneObject* FindChild(const std::vector<std::unique_ptr<SceneObject>>& objects, std::string_view name) {
  // The first match in list order wins among siblings of the same name. Objects waiting to be
  // destroyed are passed over, so a replacement with the same name can be found.
  for (auto& object : objects)
    if (object->name() == name && !object->destroyPending()) return object.get();
  return nullptr;
}

}  // namespace

SceneObject* ScenePathResolver::Find(std::string_view path, std::string& error) const {
  std::string_view rest = path;
  SceneObject* current = nullptr;
  while (true) {
    std::size_t slash = rest.find('/');
    std::string_view name = rest.substr(0, slash);
    // Catches an empty path, a leading or doubled slash, and a trailing one: "A/" finds A, then
    // meets an empty name.
    if (name.empty()) {
      error = "'" + std::string(path) + "' is not a path of object names joined with '/'";
      return nullptr;
    }
    if (!current) {
      current = FindChild(engine_.activeScene().roots(), name);
      // The active scene hides a persistent root of the same name. The choice is final: if a later
      // name is missing below it, the other root is not tried.
      if (!current) current = FindChild(engine_.persistentScene().roots(), name);
      if (!current) {
        error = "no object '" + std::string(name) + "' at the top of scene '" + engine_.activeScene().name() + "'";
        return nullptr;
      }
    } else {
      SceneObject* child = FindChild(current->children(), name);
      if (!child) {
        error = "'" + current->Path() + "' has no child '" + std::string(name) + "'";
        return nullptr;
      }
      current = child;
    }
    if (slash == std::string_view::npos) return current;
    rest.remove_prefix(slash + 1);
  }
}

SceneObject* ScenePathResolver::ResolveObject(const nlohmann::json& reference, std::string& error) {
  if (reference.is_string()) return Find(reference.get<std::string>(), error);
  // The object must have "template" as its single key; an extra key leads to the error at the end.
  if (reference.is_object() && reference.size() == 1 && reference.contains("template") &&
      reference["template"].is_string()) {
    std::string name = reference["template"].get<std::string>();
    if (SceneObject* found = engine_.FindTemplate(name)) return found;
    error = "no template '" + name + "'";
    return nullptr;
  }
  error = "expected a path of object names from the scene root, or {\"template\": NAME}";
  return nullptr;
}

}  // namespace runner
