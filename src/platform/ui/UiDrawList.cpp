/*
 * Flattens the scene trees into a list of graphics ordered for drawing. Walk searches for
 * outermost canvases; from there WalkCanvas carries frame, alpha and raycast state downwards while
 * Emit appends graphics to unsorted_. Each outermost canvas records its stretch of that list as a
 * span, and Build sorts the spans and copies them into items_.
 */
#include "platform/ui/UiDrawList.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine::ui {

namespace {
bool Skipped(const SceneObject& object) { return !object.activeSelf() || object.destroyPending(); }

// The Canvas on `object`, if any; `hidden` when it is disabled.
const Canvas* CanvasOn(const SceneObject& object, bool& hidden) {
  const Canvas* canvas = object.GetComponent<Canvas>();
  hidden = canvas && !canvas->enabled();
  return canvas;
}
}  // namespace

void UiDrawList::Build(Engine& engine) {
  unsorted_.clear();
  spans_.clear();
  for (Scene* scene : {&engine.activeScene(), &engine.persistentScene()}) {
    if (scene->unloading()) continue;
    for (const auto& root : scene->roots()) Walk(*root);
  }
  // Equal orders keep hierarchy order, which is the order of `begin`; std::sort needs no buffer of
  // its own (stable_sort takes one from the heap on every call).
  std::sort(spans_.begin(), spans_.end(), [](const Span& a, const Span& b) {
    // Spans start at increasing positions, so begin settles ties; a canvas without graphics has an
    // empty span and adds nothing whatever its place.
    return a.sortingOrder != b.sortingOrder ? a.sortingOrder < b.sortingOrder : a.begin < b.begin;
  });
  items_.clear();
  for (const Span& span : spans_)
    items_.insert(items_.end(), unsorted_.begin() + static_cast<std::ptrdiff_t>(span.begin),
                  unsorted_.begin() + static_cast<std::ptrdiff_t>(span.end));
}

void UiDrawList::Walk(SceneObject& object) {
  if (Skipped(object)) return;
  bool hidden = false;
  if (const Canvas* canvas = CanvasOn(object, hidden)) {
    // Returning here drops the whole subtree, including enabled canvases nested below the disabled
    // one.
    if (hidden) return;
    Span span{canvas->sortingOrder, unsorted_.size(), 0};
    State state{UiLayout::CanvasFrame(*canvas), canvas, 1.0f, true};
    Emit(object, state);
    for (const auto& child : object.children()) WalkCanvas(*child, state);
    // Taken after the subtree has been walked, so the span covers the canvas object's own graphics
    // and those of its descendants.
    span.end = unsorted_.size();
    spans_.push_back(span);
    return;
  }
  for (const auto& child : object.children()) Walk(*child);
}

void UiDrawList::WalkCanvas(SceneObject& object, const State& parent) {
  if (Skipped(object)) return;
  bool hidden = false;
  // A nested canvas matters here only for being disabled; its graphics stay in the outer canvas's
  // span and its sortingOrder is not read.
  CanvasOn(object, hidden);
  if (hidden) return;
  // A fresh copy per object keeps a group's effect within its own subtree, away from siblings.
  State state{UiLayout::ChildFrame(parent.frame, object), parent.canvas, parent.alpha, parent.blocksRaycasts};
  Emit(object, state);
  for (const auto& child : object.children()) WalkCanvas(*child, state);
}

void UiDrawList::Emit(SceneObject& object, State& state) {
  // Groups on this object apply to its own graphics, whatever the component order.
  for (const auto& c : object.components())
    if (auto* group = dynamic_cast<const CanvasGroup*>(c.get());
        group && group->enabled() && !group->destroyPending()) {
      // Nested groups multiply: 0.5 under 0.5 yields 0.25.
      state.alpha *= group->alpha();
      state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
    }
  Rect rect = state.frame.CanvasRect();
  for (const auto& c : object.components())
    if (auto* graphic = dynamic_cast<Graphic*>(c.get()); graphic && graphic->enabled() && !graphic->destroyPending())
      unsorted_.push_back(Item{graphic, state.canvas, rect, state.alpha, state.blocksRaycasts});
}

}  // namespace engine::ui
