#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/ObjectDef.h"
#include "platform/content/SceneDefinition.h"

namespace engine {

class Component;
class ContentLibrary;
class Engine;
class SceneObject;
class TreeResolver;

// Builds object trees from definitions for one load (a scene, or a template on its own). Objects
// are made detached and asleep, in two phases per file: first every object and component, so that
// references can point anywhere in the tree, then the fields. Templates that the load needs and the
// engine does not have yet are built here too and reach the engine only on Commit, so a failed load
// leaves nothing behind.
class ContentBuilder {
 public:
  // Levels of a built tree, from a top-level object (or a template's root) down, templates' trees
  // included. Every walk over a tree (copies, wake-up, teardown) then stays within a small stack.
  static constexpr int kMaxObjectDepth = 100;

  // `engine` and `library` must outlive the builder.
  ContentBuilder(Engine& engine, const ContentLibrary& library) : engine_(engine), library_(library) {}
  ~ContentBuilder();
  ContentBuilder(const ContentBuilder&) = delete;
  ContentBuilder& operator=(const ContentBuilder&) = delete;

  // The scene's top-level objects, in order, into `roots` (replacing what it held).
  bool BuildScene(const SceneDefinition& scene, std::vector<std::unique_ptr<SceneObject>>& roots, ContentError& error);

  // The root of template `name`: the engine's, or built now from its file. On failure returns
  // nullptr; an error inside the template's own file comes with that file set, while an unknown
  // template or a cycle leaves `error.file` empty for the caller to name the place of use.
  SceneObject* Template(const std::string& name, ContentError& error);

  // Hands the templates built by this load to the engine. Only after everything built.
  void Commit();

 private:
  struct FieldRead {
    Component* component;
    const ComponentDef* def;
  };

  // `depth` is the level of `def`'s object: 1 for a top-level object or a template root.
  bool CreateTree(const ObjectDef& def, const std::string& file, int depth, std::unique_ptr<SceneObject>& out,
                  std::vector<FieldRead>& reads, ContentError& error);
  bool CreateInstance(const ObjectDef& def, const std::string& file, int depth, std::unique_ptr<SceneObject>& out,
                      std::vector<FieldRead>& reads, ContentError& error);
  void ApplyProperties(const ObjectDef& def, SceneObject& object) const;
  bool ReadFields(const std::vector<FieldRead>& reads, TreeResolver& resolver, const std::string& file,
                  ContentError& error) const;

  Engine& engine_;
  const ContentLibrary& library_;
  std::vector<std::pair<std::string, std::unique_ptr<SceneObject>>> built_;  // templates, not yet the engine's
  std::vector<std::string> building_;                                        // templates being built, outermost first
};

}  // namespace engine
