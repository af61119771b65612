/*
 * Turns a list of world targets into marker positions on a canvas. Place chooses the camera and
 * the point distances are measured from, skips targets that are gone or inactive, and has PlaceOne
 * project each of the others. PlaceOne is a pure calculation on its arguments, so it can be used
 * without a component.
 */
#include "platform/ui/NavigationMarkers.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiLayout.h"

namespace engine::ui {

void NavigationMarkers::AddTarget(SceneObject* target) {
  // Null and targets already listed are ignored, so adding one twice still gives one marker.
  if (target && std::find(targets.begin(), targets.end(), Handle<SceneObject>(target)) == targets.end())
    targets.emplace_back(target);
}

void NavigationMarkers::RemoveTarget(SceneObject* target) { std::erase(targets, Handle<SceneObject>(target)); }

glm::vec2 NavigationMarkers::CanvasSize() const {
  const Canvas* canvas = UiLayout::RootCanvas(sceneObject());
  return canvas ? canvas->Size() : glm::vec2(1920.0f, 1080.0f);
}

MarkerPlacement NavigationMarkers::PlaceOne(const render::Camera& view, const glm::vec3& world, glm::vec2 screenSize,
                                            glm::vec2 canvasSize, float edgeMargin) {
  MarkerPlacement out;
  glm::vec3 screen = view.WorldToScreenPoint(world, screenSize);
  glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f));
  // Pixels become canvas units by way of a fraction: pixel (960, 540) of a 3840 x 2160 screen is
  // (480, 270) on a 1920 x 1080 canvas. The size is at least 1, so an empty screen does not divide
  // by zero.
  glm::vec2 point = glm::vec2(screen) / size * canvasSize;
  glm::vec2 centre = canvasSize * 0.5f;
  glm::vec2 low(edgeMargin), high = canvasSize - edgeMargin;
  bool inFront = screen.z > 0.0f;
  glm::vec2 direction = point - centre;
  if (!inFront) direction = -direction;  // behind: the projection is mirrored through the centre
  // A target at the very centre has no direction, so straight down stands in (angle -90); it also
  // keeps one component large enough for the edge scale below to be finite.
  if (std::abs(direction.x) < 1e-4f && std::abs(direction.y) < 1e-4f) direction = {0.0f, -1.0f};
  out.angle = glm::degrees(std::atan2(direction.y, direction.x));
  // A point behind the camera can also project inside the canvas, hence the inFront test.
  if (inFront && point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y) {
    out.onScreen = true;
    out.position = point;
    return out;
  }
  // Along the direction from the centre to the inset edge.
  glm::vec2 half = glm::max(centre - edgeMargin, glm::vec2(0.0f));
  // Scales at which the ray meets the side edges and the top or bottom; the smaller is met first.
  // With a 1920 x 1080 canvas and margin 50, half is (910, 490); direction (1820, 245) gives 0.5
  // and 2, so the marker sits at (1870, 662.5).
  float sx = std::abs(direction.x) > 1e-6f ? half.x / std::abs(direction.x) : INFINITY;
  float sy = std::abs(direction.y) > 1e-6f ? half.y / std::abs(direction.y) : INFINITY;
  out.position = centre + direction * std::min(sx, sy);
  return out;
}

void NavigationMarkers::Place(glm::vec2 screenSize, std::vector<MarkerPlacement>& out) const {
  out.clear();
  const render::Camera* view = camera.Get();
  if (!view) view = render::Camera::Main(engine());
  if (!view) return;
  glm::vec2 canvasSize = CanvasSize();
  const SceneObject* from = player.Get();
  glm::vec3 origin = from ? from->transform().position() : view->transform().position();
  for (const Handle<SceneObject>& handle : targets) {
    SceneObject* target = handle.Get();
    if (!target || !target->activeInHierarchy()) continue;
    glm::vec3 world = target->transform().position();
    MarkerPlacement placement = PlaceOne(*view, world, screenSize, canvasSize, edgeMargin);
    placement.target = target;
    placement.distance = glm::length(world - origin);
    // Skipped targets leave no gap, so an index here need not match one in `targets`; use
    // placement.target.
    out.push_back(placement);
  }
}

void NavigationMarkers::Register(ComponentRegistry& registry) {
  registry.Add<NavigationMarkers>("NavigationMarkers")
      .Field("player", &NavigationMarkers::player)
      .Field("camera", &NavigationMarkers::camera)
      .Field("targets", &NavigationMarkers::targets)
      .Field("edgeMargin", &NavigationMarkers::edgeMargin)
      .Field("color", &NavigationMarkers::color)
      .Field("markerSize", &NavigationMarkers::markerSize)
      .Operation("SetPlayer", &NavigationMarkers::SetPlayer)
      .Operation("SetCamera", &NavigationMarkers::SetCamera)
      .Operation("AddTarget", &NavigationMarkers::AddTarget)
      .Operation("RemoveTarget", &NavigationMarkers::RemoveTarget)
      .Operation("ClearTargets", &NavigationMarkers::ClearTargets);
}

}  // namespace engine::ui
