#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::model {
struct ModelAsset;
}

namespace engine::render {

// Shows a glTF model (content path `model`, e.g. "models/Officer.gltf") at its object, tinted by
// `color`. A skinned model gets its skeleton as child objects of this object when it wakes: one
// object per joint, named as in the file, in the file's hierarchy, at the rest pose (a child that
// already has a joint's name is reused, so content can hang things on bones). Animators and IK move
// those objects; the renderer skins the mesh from their world matrices. A model that does not load
// logs one error naming the file and draws a placeholder capsule in kPlaceholderColor instead.
class ModelRenderer : public Component {
 public:
  static constexpr Color kPlaceholderColor{1.0f, 0.0f, 0.8f, 1.0f};

  std::string model;
  Color color = Color::White();
  bool castShadows = true;

  void Awake() override;

  // The loaded model, or nullptr (not awake yet, or the load failed).
  const model::ModelAsset* asset() const { return asset_.get(); }
  bool failed() const { return failed_; }
  // The joint objects in skin order (empty for a rigid model); a destroyed bone reads null.
  const std::vector<Handle<SceneObject>>& bones() const { return bones_; }
  // World matrix of each joint times its inverse bind matrix; `out` keeps its capacity between calls.
  // A missing bone uses this object's matrix.
  void SkinMatrices(std::vector<glm::mat4>& out) const;
  // Where the placeholder capsule goes: the unit capsule (1 m across, 2 m tall) made person-sized.
  glm::mat4 PlaceholderMatrix() const;

  static void Register(ComponentRegistry& registry);

 private:
  void BuildSkeleton();

  std::shared_ptr<const model::ModelAsset> asset_;
  std::vector<Handle<SceneObject>> bones_;
  bool failed_ = false;
};

}  // namespace engine::render
