#pragma once

#include <span>

#include <glm/glm.hpp>

#include "platform/core/Color.h"

namespace engine::model {
struct ModelAsset;
}

namespace engine::render {

class ModelRenderer;

// One ModelRenderer to draw this frame. Views and pointers are valid during the DrawModel call only.
// Rigid primitives go to the world by `model` times their node's matrix; skinned ones by the sum of
// their joints' `skin` matrices (joint world matrix times inverse bind), weighted.
struct ModelDraw {
  const model::ModelAsset* asset = nullptr;
  glm::mat4 model{1.0f};            // the object's world matrix
  std::span<const glm::mat4> skin;  // one per joint of the asset's skin; empty for a rigid model
  Color color;                      // tint
  bool castShadows = true;
  int layer = 0;
  float distance = 0;  // metres from the camera
  const ModelRenderer* source = nullptr;
};

}  // namespace engine::render
