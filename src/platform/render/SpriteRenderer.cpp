/*
 * Registers the sprite component's tint and texture name as named fields, so they can be set as
 * data.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/ComponentRegistry.h"

namespace engine::render {

void SpriteRenderer::Register(ComponentRegistry& registry) {
  registry.Add<SpriteRenderer>("SpriteRenderer")
      .Field("color", &SpriteRenderer::color)
      .Field("sprite", &SpriteRenderer::sprite);
}

}  // namespace engine::render
