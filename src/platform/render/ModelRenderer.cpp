/*
 * Loads a model when its component wakes and turns the model's skin into a tree of scene objects,
 * one for each joint. Awake has to run first: it fills asset_, and for a skinned asset
 * BuildSkeleton then fills bones_ in skin order. SkinMatrices later pairs that list by index with
 * the asset's inverse bind matrices, so moving a joint object deforms the mesh.
 */
#include "platform/render/ModelRenderer.h"

#include <functional>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/model/ModelAssets.h"

namespace engine::render {

void ModelRenderer::Awake() {
  // An empty name leaves asset_ null and failed_ false, so SceneRenderer draws nothing for it, not
  // even the placeholder.
  if (model.empty()) return;
  model::ModelAssets* assets = model::ModelAssets::Of(sceneObject().engine());
  if (!assets) {
    failed_ = true;
    Log::Error("ModelRenderer on '" + sceneObject().Path() + "': no model assets to load '" + model + "' from");
    return;
  }
  asset_ = assets->Load(model);
  failed_ = !asset_;
  if (asset_ && asset_->skin) BuildSkeleton();
}

void ModelRenderer::BuildSkeleton() {
  const model::ModelAsset& a = *asset_;
  std::vector<SceneObject*> objectOf(a.nodes.size(), nullptr);
  std::vector<bool> isJoint(a.nodes.size(), false);
  for (int j : a.skin->joints) isJoint[static_cast<std::size_t>(j)] = true;
  // Parents come before children in no particular order in a file: resolve each joint's chain.
  std::function<SceneObject*(int)> resolve = [&](int node) -> SceneObject* {
    // A root node has a negative parent index, which ends the recursion at this object.
    if (node < 0) return &sceneObject();
    auto n = static_cast<std::size_t>(node);
    // Joints share ancestors, so each node is resolved once and then read from objectOf; without
    // this a chain would be walked again for every joint below it.
    if (objectOf[n]) return objectOf[n];
    SceneObject* parent = resolve(a.nodes[n].parent);
    if (!isJoint[n]) return objectOf[n] = parent;  // the mesh node and other holders fold into their parent
    SceneObject* bone = nullptr;
    // A reused child keeps its own pose and layer, since only new objects are set up below. If
    // several children share the name, the last one is taken.
    for (const auto& child : parent->children())
      if (child->name() == a.nodes[n].name) bone = child.get();
    if (!bone) {
      bone = sceneObject().engine().CreateObject(a.nodes[n].name, parent);
      bone->SetLayer(sceneObject().layer());
      Transform& t = bone->transform();
      t.localPosition = a.nodes[n].translation;
      t.localRotation = a.nodes[n].rotation;
      t.localScale = a.nodes[n].scale;
    }
    return objectOf[n] = bone;
  };
  bones_.clear();
  // The order of skin->joints has to be kept, because SkinMatrices uses the same index for
  // inverseBind.
  for (int j : a.skin->joints) bones_.emplace_back(resolve(j));
}

void ModelRenderer::SkinMatrices(std::vector<glm::mat4>& out) const {
  out.clear();
  if (!asset_ || !asset_->skin) return;
  const glm::mat4 self = transform().localToWorld();
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    SceneObject* bone = bones_[i].Get();
    out.push_back((bone ? bone->transform().localToWorld() : self) * asset_->skin->inverseBind[i]);
  }
}

glm::mat4 ModelRenderer::PlaceholderMatrix() const {
  glm::mat4 m = glm::translate(transform().localToWorld(), glm::vec3(0.0f, 0.9f, 0.0f));
  return glm::scale(m, glm::vec3(0.5f, 0.45f, 0.5f));
}

void ModelRenderer::Register(ComponentRegistry& registry) {
  registry.Add<ModelRenderer>("ModelRenderer")
      .Field("model", &ModelRenderer::model)
      .Field("color", &ModelRenderer::color)
      .Field("castShadows", &ModelRenderer::castShadows);
}

}  // namespace engine::render
