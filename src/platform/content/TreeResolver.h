#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/content/ContentError.h"
#include "platform/core/FieldTraits.h"

namespace engine {

class ContentBuilder;
class SceneObject;

// Resolves the references of one content file over the tree being built from it:
//   "A/B/C"            a path of names from a top-level object of the scene, or from the root of the
//                      template ("A" is then the template root's name); the first sibling of a name wins
//   {"path": "A/B"}    the same
//   {"template": "T"}  the root of template T, built into the engine on first use
class TreeResolver : public ReferenceResolver {
 public:
  // `roots` are the file's top-level objects; `templateName` is empty for a scene file.
  // `builder` and the roots must outlive the resolver.
  TreeResolver(ContentBuilder& builder, std::vector<SceneObject*> roots, std::string templateName)
      : builder_(builder), roots_(std::move(roots)), templateName_(std::move(templateName)) {}

  SceneObject* ResolveObject(const nlohmann::json& reference, std::string& error) override;

  // Set when a referenced template's own file fails: that error, not the reference, is the cause.
  const ContentError& templateError() const { return templateError_; }

 private:
  SceneObject* ResolvePath(const std::string& path, std::string& error) const;
  SceneObject* ResolveTemplate(const nlohmann::json& name, std::string& error);

  ContentBuilder& builder_;
  std::vector<SceneObject*> roots_;
  std::string templateName_;
  ContentError templateError_;
};

}  // namespace engine
