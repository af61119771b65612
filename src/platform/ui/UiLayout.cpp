/*
 * Turns a widget's place in the object tree into a rectangle in canvas pixels. RectOf climbs to
 * the outermost canvas, then walks back down, deriving each object's Frame from its parent's, so a
 * scale reaches everything below it while rectangles stay in unscaled coordinates. Nothing is
 * cached: a query walks the chain again.
 */
#include "platform/ui/UiLayout.h"

#include <algorithm>
#include <vector>

#include "platform/core/SceneObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SafeArea.h"

namespace engine::ui {

// A negative scale swaps the corners, so they are put back in order: offset 100, scale -1 and
// local 0..40 give 100 and 60, returned as 60..100.
Rect UiLayout::Frame::CanvasRect() const {
  glm::vec2 a = offset + scale * local.min;
  glm::vec2 b = offset + scale * local.max;
  return Rect{glm::min(a, b), glm::max(a, b)};
}

UiLayout::Frame UiLayout::CanvasFrame(const Canvas& canvas) {
  Frame frame;
  frame.local = Rect{glm::vec2(0.0f), canvas.Size()};
  // A SafeArea on the canvas's own object keeps everything on it clear of the notch.
  if (const SafeArea* safe = canvas.sceneObject().GetComponent<SafeArea>(); safe && safe->enabled())
    frame.local = safe->Fit(frame.local);
  return frame;
}

UiLayout::Frame UiLayout::ChildFrame(const Frame& parent, const SceneObject& child) {
  if (const SafeArea* safe = child.GetComponent<SafeArea>(); safe && safe->enabled()) {
    // The fitted rectangle is still in the parent's coordinates, so the parent's offset and scale
    // carry over unchanged.
    Frame frame = parent;
    frame.local = safe->Fit(parent.local);
    return frame;
  }
  const RectTransform* rt = child.GetComponent<RectTransform>();
  if (!rt) return parent;
  Frame frame;
  frame.local = rt->LocalRect(parent.local);
  // Scaling about the pivot p: parent-local = p + s * (local - p).
  glm::vec2 s(child.transform().localScale.x, child.transform().localScale.y);
  glm::vec2 p = frame.local.min + frame.local.size() * rt->pivot;
  // Keeps the pivot in place: under an unscaled parent, a rectangle 100..200 with pivot 0.5 and s
  // = 2 has p = 150 and offset -150, so it lands on 50..250.
  frame.offset = parent.offset + parent.scale * (p - s * p);
  frame.scale = parent.scale * s;
  return frame;
}

Canvas* UiLayout::RootCanvas(const SceneObject& object) {
  Canvas* root = nullptr;
  for (const SceneObject* o = &object; o; o = o->parent())
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  return root;
}

std::optional<Rect> UiLayout::RectOf(const SceneObject& object) {
  Canvas* root = RootCanvas(object);
  if (!root) return std::nullopt;
  std::vector<const SceneObject*> chain;  // object up to, not including, the root canvas object
  // Empty when the object is the root canvas's own; the result is then the canvas frame itself.
  for (const SceneObject* o = &object; o != &root->sceneObject(); o = o->parent()) chain.push_back(o);
  Frame frame = CanvasFrame(*root);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) frame = ChildFrame(frame, **it);
  return frame.CanvasRect();
}

glm::vec2 UiLayout::ScreenToCanvas(glm::vec2 screenPoint, glm::vec2 screenSize, const Canvas& canvas) {
  // At least one pixel each way, so a zero-sized screen does not divide by zero.
  glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f));
  return screenPoint / size * canvas.SizeFor(size);
}

}  // namespace engine::ui
