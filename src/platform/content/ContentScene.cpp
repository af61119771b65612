/*
 * Builds into a local list and commits the templates before handing it over, so a failed build
 * leaves the caller's `roots` as they were.
 */
#include "platform/content/ContentScene.h"

#include "platform/content/ContentBuilder.h"
#include "platform/core/SceneObject.h"

namespace engine {

bool ContentScene::Build(Engine& engine, std::vector<std::unique_ptr<SceneObject>>& roots, ContentError& error) {
  ContentBuilder builder(engine, library_);
  std::vector<std::unique_ptr<SceneObject>> built;
  if (!builder.BuildScene(definition_, built, error)) return false;
  builder.Commit();
  roots = std::move(built);
  return true;
}

}  // namespace engine
