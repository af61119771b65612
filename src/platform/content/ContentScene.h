#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/content/ContentError.h"
#include "platform/content/SceneDefinition.h"
#include "platform/core/ISceneSource.h"

namespace engine {

class ContentLibrary;

// A scene file read and checked, ready to build into any engine, any number of times.
class ContentScene : public IPreparedScene {
 public:
  // `library` must outlive the scene: templates are read from it when the scene builds.
  ContentScene(const ContentLibrary& library, SceneDefinition definition)
      : library_(library), definition_(std::move(definition)) {}

  // The scene's top-level objects, detached and asleep. On failure nothing is kept: neither objects
  // nor the templates built for them.
  bool Build(Engine& engine, std::vector<std::unique_ptr<SceneObject>>& roots, ContentError& error) override;

  const SceneDefinition& definition() const { return definition_; }

 private:
  const ContentLibrary& library_;
  SceneDefinition definition_;
};

}  // namespace engine
