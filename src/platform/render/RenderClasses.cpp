/*
 * Adds the render components to a registry so that they can be known by name.
 */
#include "platform/render/RenderClasses.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelRenderer.h"
#include "platform/render/SpriteRenderer.h"

namespace engine::render {

namespace {
// Of returns something false for a class not yet registered, so calling RegisterRenderClasses
// again on the same registry adds nothing.
template <class T>
void Once(ComponentRegistry& registry) {
  if (!registry.Of<T>()) T::Register(registry);
}
}  // namespace

void RegisterRenderClasses(ComponentRegistry& registry) {
  Once<Camera>(registry);
  Once<Light>(registry);
  Once<MeshRenderer>(registry);
  Once<ModelRenderer>(registry);
  Once<SpriteRenderer>(registry);
}

}  // namespace engine::render
