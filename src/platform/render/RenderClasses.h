#pragma once

namespace engine {
class ComponentRegistry;
}

namespace engine::render {

// Registers Camera, Light, MeshRenderer and SpriteRenderer; classes already registered are kept.
void RegisterRenderClasses(ComponentRegistry& registry);

}  // namespace engine::render
