#pragma once

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/render/LayerCullDistances.h"
#include "platform/render/Ray.h"

namespace engine {
class ComponentRegistry;
class Engine;
}  // namespace engine

namespace engine::render {

// A perspective view from its object: looking along the object's forward (+z), up its up (+y);
// the object's scale is ignored. Screen coordinates are pixels of a screen of the given size,
// origin bottom-left, y up; the z of a screen point is its distance in front of the camera along
// forward, in metres.
class Camera : public Component {
 public:
  float fieldOfView = 60.0f;  // vertical, degrees
  // On a screen narrower than this (width / height), the vertical field of view widens so that
  // the horizontal view stays what it is at this shape (up to 120 degrees): a landscape scene
  // keeps its sides in view on a phone held upright. 0 never widens.
  float minimumAspect = 0.0f;
  float nearClip = 0.3f;    // metres
  float farClip = 1000.0f;  // metres
  LayerCullDistances layerCullDistances;
  float depth = 0.0f;  // with several cameras and none tagged MainCamera, the highest depth renders
  Color backgroundColor{0.19f, 0.30f, 0.47f, 0.0f};

  // The enabled Camera on an active object tagged "MainCamera" of the loaded scenes; nullptr
  // when there is none. Without an engine argument: of Engine::Current().
  static Camera* Main(const Engine& engine);
  static Camera* Main();

  // Objects of `layer` (0..31) further than this from the camera are not drawn, metres.
  float CullDistance(int layer) const;

  // World to view space (+z forward, left-handed).
  glm::mat4 ViewMatrix() const;
  // View to clip space, depth mapped to -1..1 (OpenGL convention); aspect = width / height.
  glm::mat4 ProjectionMatrix(float aspect) const;

  glm::vec3 WorldToScreenPoint(const glm::vec3& world, glm::vec2 screenSize) const;
  // Inverse of WorldToScreenPoint for a point in front of the camera (z > 0).
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen, glm::vec2 screenSize) const;
  // From the near plane through the screen point.
  Ray ScreenPointToRay(glm::vec2 screenPoint, glm::vec2 screenSize) const;

  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  // The vertical field of view used on a screen of this aspect (see minimumAspect), degrees.
  float FieldOfViewFor(float aspect) const;
  static constexpr float kWidestFieldOfView = 120.0f;

  static void Register(ComponentRegistry& registry);

 private:
  // The view-space direction through a screen point, with z = 1.
  glm::vec3 ViewDirection(glm::vec2 screenPoint, glm::vec2 screenSize) const;
};

}  // namespace engine::render
