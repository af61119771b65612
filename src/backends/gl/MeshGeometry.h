#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/MeshRenderer.h"

namespace backends {

// Triangles of one of the engine's unit shapes (see engine::render::MeshShape), built once on the
// CPU and uploaded by GlRenderer. Normals point outwards; texture coordinates run 0..1 over each
// box face, around the round shapes, and over the whole plane.
struct MeshGeometry {
  struct Vertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
  };
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;  // three per triangle

  static MeshGeometry Build(engine::render::MeshShape shape);
};

}  // namespace backends
