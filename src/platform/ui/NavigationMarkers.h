#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Color.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/MarkerPlacement.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

// HUD markers for world targets: where each target shows on the canvas this component is under,
// seen by `camera` (Camera::Main when unset), or on the canvas edge, inset by edgeMargin, when it
// is off screen or behind the camera. SceneRenderer hands the placements to the renderer as marker
// draws over the canvas; game code can also place widgets of its own from Place.
class NavigationMarkers : public Component {
 public:
  Handle<SceneObject> player;
  Handle<render::Camera> camera;
  std::vector<Handle<SceneObject>> targets;
  float edgeMargin = 50.0f;               // reference pixels kept free along each canvas edge
  Color color{1.0f, 0.84f, 0.04f, 1.0f};  // of the markers the renderer draws
  float markerSize = 56.0f;               // reference pixels across

  void SetPlayer(SceneObject* object) { player = Handle<SceneObject>(object); }
  void SetCamera(render::Camera* view) { camera = Handle<render::Camera>(view); }
  void SetPlayerAndCamera(SceneObject* object, render::Camera* view) {
    SetPlayer(object);
    SetCamera(view);
  }
  void AddTarget(SceneObject* target);
  void RemoveTarget(SceneObject* target);
  void ClearTargets() { targets.clear(); }

  // One placement per target that still exists and is active in the hierarchy, in list order,
  // for a screen of `screenSize` pixels; nothing when there is no camera. Clears `out` first.
  void Place(glm::vec2 screenSize, std::vector<MarkerPlacement>& out) const;
  // The canvas this component is under (its reference resolution), or 1920 x 1080 outside one.
  glm::vec2 CanvasSize() const;

  // One target seen by `view` on a screen of `screenSize` pixels, in a canvas of `canvasSize`.
  static MarkerPlacement PlaceOne(const render::Camera& view, const glm::vec3& world, glm::vec2 screenSize,
                                  glm::vec2 canvasSize, float edgeMargin);

  static void Register(ComponentRegistry& registry);
};

}  // namespace engine::ui
