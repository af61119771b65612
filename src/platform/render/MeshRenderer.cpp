/*
 * Places the unit shape in the world and registers the fields that describe it.
 */
#include "platform/render/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace engine::render {

// glm::scale multiplies on the right, so size applies first, along the shape's own axes, before
// the object's rotation.
glm::mat4 MeshRenderer::ModelMatrix() const { return glm::scale(transform().localToWorld(), size); }

void MeshRenderer::Register(ComponentRegistry& registry) {
  registry.Add<MeshRenderer>("MeshRenderer")
      .Field("shape", &MeshRenderer::shape)
      .Field("color", &MeshRenderer::color)
      .Field("size", &MeshRenderer::size)
      .Field("texture", &MeshRenderer::texture)
      .Field("textureScale", &MeshRenderer::textureScale);
}

}  // namespace engine::render
