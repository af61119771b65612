#pragma once

#include <cstddef>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/UiLayout.h"

namespace engine {
class Engine;
class SceneObject;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

// The visible widgets of the loaded scenes in draw order, bottom first: root canvases by
// sortingOrder (equal orders in hierarchy order, the active scene before the persistent one),
// and inside a canvas depth first in hierarchy order, so later siblings draw on top. Only enabled
// graphics on active objects under an enabled canvas count. Pointers are valid until the scene
// changes; rebuild every frame.
class UiDrawList {
 public:
  struct Item {
    Graphic* graphic = nullptr;
    const Canvas* canvas = nullptr;  // the root canvas
    Rect rect;                       // reference pixels of the root canvas
    float alpha = 1;                 // product of the enabled CanvasGroup alphas above and on it
    bool blocksRaycasts = true;      // every enabled CanvasGroup above and on it blocks raycasts
  };

  // Keeps its storage between builds, so a steady HUD allocates nothing per frame.
  void Build(Engine& engine);
  const std::vector<Item>& items() const { return items_; }

 private:
  struct State {
    UiLayout::Frame frame;
    const Canvas* canvas;
    float alpha;
    bool blocksRaycasts;
  };
  struct Span {
    int sortingOrder;
    std::size_t begin, end;
  };
  void Walk(SceneObject& object);
  void WalkCanvas(SceneObject& object, const State& parent);
  // Applies the groups on `object` to `state`, then adds its graphics.
  void Emit(SceneObject& object, State& state);

  std::vector<Item> items_, unsorted_;
  std::vector<Span> spans_;
};

}  // namespace engine::ui
