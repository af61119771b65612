/*
 * Defined where SceneObject is complete, so a scene can destroy its roots and compare their names.
 */
#include "platform/core/Scene.h"

#include "platform/core/SceneObject.h"

namespace engine {

Scene::~Scene() = default;

SceneObject* Scene::FindRoot(const std::string& name) const {
  for (auto& root : roots_)
    if (root->name() == name) return root.get();
  return nullptr;
}

}  // namespace engine
