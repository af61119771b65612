#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/EngineSystem.h"
#include "platform/render/LightDraw.h"
#include "platform/ui/MarkerPlacement.h"
#include "platform/ui/UiDrawList.h"

namespace engine {
class Engine;
}

namespace engine::ui {
class Canvas;
class NavigationMarkers;
}  // namespace engine::ui

namespace engine::render {

class Camera;
class MeshRenderer;
class ModelRenderer;
class IRenderer;
class SpriteRenderer;

// Feeds one engine's frame to an IRenderer from the engine's Render hook (see Engine::Step).
// The camera is Camera::Main, or else the enabled camera of an active object with the highest
// depth. Enabled MeshRenderers, ModelRenderers and SpriteRenderers of active objects go out in hierarchy order,
// each only if its object is no further from the camera than the camera's CullDistance for the
// object's layer; without a camera no world draw goes out. A ModelRenderer whose model did not load
// goes out as a MeshDraw of its placeholder capsule. Then the widgets, in UiDrawList order,
// with the markers of each enabled NavigationMarkers right after the last widget of its root
// canvas (at the end when that canvas drew nothing, unless it is a disabled canvas).
// Adds itself to the engine when made and removes itself when destroyed; `engine` and `target`
// must outlive it.
class SceneRenderer : public EngineSystem {
 public:
  SceneRenderer(Engine& engine, IRenderer& target);
  ~SceneRenderer() override;
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Pixels of the screen drawn to; the projection's aspect follows it. Default 1920 x 1080.
  void SetScreenSize(glm::vec2 pixels) { screenSize_ = pixels; }
  glm::vec2 screenSize() const { return screenSize_; }

  void Render(Engine& engine) override;

  // The camera this frame would be drawn with.
  static Camera* PickCamera(const Engine& engine);

 private:
  Engine& engine_;
  IRenderer& target_;
  glm::vec2 screenSize_{1920.0f, 1080.0f};
  // Kept between frames so that a steady scene allocates nothing per frame.
  std::vector<LightDraw> lights_;
  std::vector<const MeshRenderer*> meshes_;
  std::vector<const SpriteRenderer*> sprites_;
  std::vector<const ModelRenderer*> models_;
  std::vector<glm::mat4> skin_;
  ui::UiDrawList widgets_;
  struct MarkerSet {
    const ui::NavigationMarkers* markers;
    const ui::Canvas* canvas;  // its root canvas, or nullptr
    bool drawn;
  };
  std::vector<MarkerSet> markerSets_;
  std::vector<ui::MarkerPlacement> placements_;
  void DrawMarkers(MarkerSet& set);
};

}  // namespace engine::render
