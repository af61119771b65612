/*
 * Computes a widget's rectangle from its parent's and registers the five layout values that go
 * into it.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/ComponentRegistry.h"

namespace engine::ui {

Rect RectTransform::LocalRect(const Rect& parent) const {
  glm::vec2 lowAnchor = parent.min + anchorMin * parent.size();
  glm::vec2 highAnchor = parent.min + anchorMax * parent.size();
  glm::vec2 size = highAnchor - lowAnchor + sizeDelta;
  // The pivot is placed first and the rectangle laid around it. Parent 0..200 wide, anchors 0 and
  // 1, sizeDelta -20, pivot 0.5: size 180, pivot at 100, so the widget spans 10..190.
  glm::vec2 pivotPoint = lowAnchor + (highAnchor - lowAnchor) * pivot + anchoredPosition;
  Rect r;
  r.min = pivotPoint - size * pivot;
  r.max = r.min + size;
  return r;
}

void RectTransform::Register(ComponentRegistry& registry) {
  registry.Add<RectTransform>("RectTransform")
      .Field("anchorMin", &RectTransform::anchorMin)
      .Field("anchorMax", &RectTransform::anchorMax)
      .Field("pivot", &RectTransform::pivot)
      .Field("anchoredPosition", &RectTransform::anchoredPosition)
      .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine::ui
