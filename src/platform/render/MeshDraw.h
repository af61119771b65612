#pragma once

#include <string_view>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/render/MeshRenderer.h"

namespace engine::render {

// One MeshRenderer to draw this frame. Views and pointers are valid during the DrawMesh call only.
struct MeshDraw {
  MeshShape shape = MeshShape::Box;
  glm::mat4 model{1.0f};  // unit shape to world
  Color color;
  std::string_view texture;
  int layer = 0;
  float distance = 0;  // metres from the camera
  const MeshRenderer* source = nullptr;
  glm::vec2 textureScale{1.0f};
};

}  // namespace engine::render
