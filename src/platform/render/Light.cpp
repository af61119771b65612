/*
 * Takes the light's direction from its object's transform at each call, and registers colour and
 * intensity as fields.
 */
#include "platform/render/Light.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Transform.h"

namespace engine::render {

glm::vec3 Light::direction() const { return transform().forward(); }

void Light::Register(ComponentRegistry& registry) {
  registry.Add<Light>("Light").Field("color", &Light::color).Field("intensity", &Light::intensity);
}

}  // namespace engine::render
