/*
 * Finds the main camera and converts between world space, view space and screen pixels. The
 * projection and the point conversions take their field of view from FieldOfViewFor, so for the
 * same aspect a pixel maps back to the direction it was drawn from. WorldToScreenPoint divides by
 * depth, and ViewDirection undoes that for points and rays. Results are worked out from the
 * current fields and transform at each call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"

namespace engine::render {

namespace {
constexpr float kMinDepth = 1e-6f;

float Aspect(glm::vec2 screenSize) { return screenSize.y > 0.0f ? screenSize.x / screenSize.y : 1.0f; }
}  // namespace

Camera* Camera::Main(const Engine& engine) {
  for (SceneObject* object : engine.FindObjectsWithTag("MainCamera"))
    for (const auto& c : object->components())
      if (auto* camera = dynamic_cast<Camera*>(c.get()); camera && camera->enabled() && !camera->destroyPending())
        return camera;
  return nullptr;
}

Camera* Camera::Main() {
  Engine* engine = Engine::Current();
  return engine ? Main(*engine) : nullptr;
}

float Camera::CullDistance(int layer) const {
  if (layer < 0 || layer >= LayerCullDistances::kLayers) return farClip;
  float d = layerCullDistances[layer];
  // With farClip 1000, a layer distance of 50 gives 50, while 0 or 2000 gives 1000.
  return d > 0.0f ? std::min(d, farClip) : farClip;
}

glm::mat4 Camera::ViewMatrix() const {
  const Transform& t = transform();
  // Inverts the pose: the translation applies first, then the conjugate, which is the inverse of a
  // unit quaternion.
  return glm::mat4_cast(glm::conjugate(t.rotation())) * glm::translate(glm::mat4(1.0f), -t.position());
}

float Camera::FieldOfViewFor(float aspect) const {
  if (minimumAspect <= 0.0f || aspect <= 0.0f || aspect >= minimumAspect) return fieldOfView;
  // Keep the horizontal view the camera has at minimumAspect: tan(h/2) = tan(v/2) * aspect.
  const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f) * minimumAspect / aspect;
  // With fieldOfView 60 and minimumAspect 1.5, aspect 0.75 doubles tan(30°) to 1.155, giving about
  // 98 degrees. Aspect 0.375 would need about 133, so it stops at 120 and the sides are cut.
  return std::min(glm::degrees(2.0f * std::atan(tanHalf)), kWidestFieldOfView);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(FieldOfViewFor(aspect)), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const {
  const Transform& t = transform();
  glm::vec3 view = glm::conjugate(t.rotation()) * (world - t.position());
  float tanHalf = std::tan(glm::radians(FieldOfViewFor(Aspect(screenSize))) * 0.5f);
  // Keeps the division below off zero without moving the point to the other side of the camera;
  // the returned z is the true depth. Behind the camera the negative z flips x and y, so check z
  // before using them.
  float z = std::abs(view.z) < kMinDepth ? std::copysign(kMinDepth, view.z) : view.z;
  glm::vec2 ndc(view.x / (z * tanHalf * Aspect(screenSize)), view.y / (z * tanHalf));
  glm::vec2 screen = (ndc + 1.0f) * 0.5f * screenSize;
  return {screen, view.z};
}

glm::vec3 Camera::ViewDirection(glm::vec2 screenPoint, glm::vec2 screenSize) const {
  // A screen side of zero would divide by zero here.
  glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f));
  glm::vec2 ndc = screenPoint / size * 2.0f - 1.0f;
  float tanHalf = std::tan(glm::radians(FieldOfViewFor(Aspect(screenSize))) * 0.5f);
  return {ndc.x * tanHalf * Aspect(screenSize), ndc.y * tanHalf, 1.0f};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const {
  const Transform& t = transform();
  // The direction has z = 1, so the product lies at depth screen.z along forward, not at that
  // distance from the camera.
  glm::vec3 view = ViewDirection(glm::vec2(screen), screenSize) * screen.z;
  return t.position() + t.rotation() * view;
}

Ray Camera::ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const {
  const Transform& t = transform();
  glm::vec3 view = ViewDirection(screenPoint, screenSize);
  // Scaling before normalizing puts the origin on the near plane even for corner pixels, whose
  // directions are longer than 1.
  return Ray{t.position() + t.rotation() * (view * nearClip), glm::normalize(t.rotation() * view)};
}

void Camera::Register(ComponentRegistry& registry) {
  registry.Add<Camera>("Camera")
      .Field("fieldOfView", &Camera::fieldOfView)
      .Field("minimumAspect", &Camera::minimumAspect)
      .Field("nearClip", &Camera::nearClip)
      .Field("farClip", &Camera::farClip)
      .Field("layerCullDistances", &Camera::layerCullDistances)
      .Field("depth", &Camera::depth)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Operation("SetFieldOfView", &Camera::SetFieldOfView);
}

}  // namespace engine::render
