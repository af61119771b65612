/*
 * Turns a JSON reference into an object pointer, or returns null with a message in `error`. A
 * string or a "path" object is split at slashes and walked by name from one of the roots down
 * through the children; a "template" object goes to the builder. A template failure that names a
 * file is also kept in templateError_, apart from the message about the reference.
 */
#include "platform/content/TreeResolver.h"

#include "platform/content/ContentBuilder.h"
#include "platform/core/SceneObject.h"

namespace engine {

using nlohmann::json;

namespace {
constexpr const char* kShapes =
    "expected a path \"Root/Child\", {\"path\": \"Root/Child\"}, {\"template\": NAME} or null";

SceneObject* ChildNamed(const SceneObject& parent, std::string_view name) {
  for (auto& child : parent.children())
    if (child->name() == name) return child.get();
  return nullptr;
}
}  // namespace

SceneObject* TreeResolver::ResolveObject(const json& reference, std::string& error) {
  if (reference.is_string()) return ResolvePath(reference.get<std::string>(), error);
  // Exactly one member is required, so an object holding both "path" and "template", or an extra
  // key, falls through to the shapes message, as does a "path" that is not a string.
  if (reference.is_object() && reference.size() == 1) {
    if (auto it = reference.find("path"); it != reference.end()) {
      if (it->is_string()) return ResolvePath(it->get<std::string>(), error);
    } else if (auto t = reference.find("template"); t != reference.end()) {
      return ResolveTemplate(*t, error);
    }
  }
  error = kShapes;
  return nullptr;
}

SceneObject* TreeResolver::ResolveTemplate(const json& name, std::string& error) {
  if (!name.is_string()) {
    error = "expected a template name";
    return nullptr;
  }
  ContentError failure;
  SceneObject* root = builder_.Template(name.get<std::string>(), failure);
  if (root) return root;
  // Only the first failure that names a file is kept; later ones do not overwrite it. A failure
  // without a file is passed on through `error` alone.
  if (!failure.file.empty() && templateError_.empty()) templateError_ = failure;
  error = failure.file.empty() ? failure.message : "template '" + name.get<std::string>() + "' does not load";
  return nullptr;
}

SceneObject* TreeResolver::ResolvePath(const std::string& path, std::string& error) const {
  std::vector<std::string_view> names;
  std::string_view rest = path;
  for (;;) {
    auto slash = rest.find('/');
    // Without a slash the count is npos, which takes all that remains. "A/B" gives A and B, while
    // "", "/A", "A/" and "A//B" each yield an empty name and are refused. The views point into
    // `path`.
    names.push_back(rest.substr(0, slash));
    if (names.back().empty()) {
      error = "'" + path + "' has an empty name; a path is names joined by '/'";
      return nullptr;
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
  SceneObject* current = nullptr;
  for (SceneObject* root : roots_)
    if (root->name() == names.front()) {
      current = root;
      break;
    }
  if (!current) {
    if (templateName_.empty()) error = "no top-level object '" + std::string(names.front()) + "' in the scene";
    else
      error = "a path inside template '" + templateName_ + "' starts with its root '" +
              (roots_.empty() ? std::string() : roots_.front()->name()) + "', not '" + std::string(names.front()) + "'";
    return nullptr;
  }
  // Name 0 was matched among the roots, so the walk starts at 1. It never backtracks: if two
  // siblings are named B, "A/B/C" looks for C under the first one only.
  for (std::size_t i = 1; i < names.size(); ++i) {
    SceneObject* next = ChildNamed(*current, names[i]);
    if (!next) {
      std::string parentPath;
      // Rebuilds the part that did resolve: for "A/B/C" failing at i = 2 the message reads 'A/B'
      // has no child 'C'.
      for (std::size_t k = 0; k < i; ++k) parentPath += (k ? "/" : "") + std::string(names[k]);
      error = "'" + parentPath + "' has no child '" + std::string(names[i]) + "'";
      return nullptr;
    }
    current = next;
  }
  return current;
}

}  // namespace engine
