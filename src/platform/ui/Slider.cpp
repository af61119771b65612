/*
 * Turns writes, range changes and pointer input into one clamped value and mirrors it in the
 * anchors of the fill and handle. Public setters and pointer handlers meet in Set, which clamps,
 * stores, redraws and then notifies. Pointer handlers first convert the point to a fraction of the
 * track, which SetNormalizedValue maps onto the range. While NotifiesChanges() is false a write is
 * stored raw, so Awake has to clamp the value and place the parts afterwards.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiLayout.h"

namespace engine::ui {

float Slider::Clamp(float v) const {
  // The ends may come in either order, but std::clamp requires low <= high: a range of 10 to 0 is
  // clamped as 0 to 10.
  float low = std::min(minValue_.get(), maxValue_.get());
  float high = std::max(minValue_.get(), maxValue_.get());
  // std::clamp would let NaN through, and NaN never equals the stored value, so Set would treat it
  // as a change on each write.
  if (std::isnan(v)) v = low;
  v = std::clamp(v, low, high);
  if (wholeNumbers) v = std::round(v);
  return v;
}

float Slider::normalizedValue() const {
  // The span keeps its sign, so a swapped range still maps: min 10, max 0 and value 7.5 give -2.5
  // / -10 = 0.25.
  float span = maxValue_.get() - minValue_.get();
  if (span == 0.0f) return 0.0f;
  return std::clamp((value_.get() - minValue_.get()) / span, 0.0f, 1.0f);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }
void Slider::SetNormalizedValue(float fraction) {
  SetValue(minValue_.get() + (maxValue_.get() - minValue_.get()) * std::clamp(fraction, 0.0f, 1.0f));
}

void Slider::Set(float v, bool notify) {
  if (!NotifiesChanges()) {
    value_.Store(v);  // the range may not be read yet; Awake clamps
    return;
  }
  float clamped = Clamp(v);
  // Compared after clamping: with a range of 0 to 1 and a value of 1, writing 5 clamps to 1 and
  // ends here without notifying.
  if (clamped == value_.get()) return;
  value_.Store(clamped);
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(clamped);
}

void Slider::SetMinValue(float v) {
  minValue_.Store(v);
  if (NotifiesChanges()) {
    Set(value_.get(), true);
    // Set returns early when the value still fits, yet its fraction may have moved: 5 in 0..10
    // sits at 0.5, and in 0..20 at 0.25.
    UpdateVisuals();
  }
}

void Slider::SetMaxValue(float v) {
  maxValue_.Store(v);
  if (NotifiesChanges()) {
    Set(value_.get(), true);
    UpdateVisuals();
  }
}

void Slider::Awake() {
  // Stored directly rather than through Set, so no listener hears of the initial clamp.
  value_.Store(Clamp(value_.get()));
  UpdateVisuals();
}

float Slider::FractionAt(glm::vec2 point) const {
  SceneObject* area = sceneObject().child(2);
  std::optional<Rect> track = area ? UiLayout::RectOf(*area) : std::nullopt;
  if (!track || track->size().x <= 0 || track->size().y <= 0) track = UiLayout::RectOf(sceneObject());
  if (!track) return normalizedValue();
  const int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
  const float length = track->size()[axis];
  if (length <= 0) return normalizedValue();
  // For a track starting at 100 with length 200, a point at 150 gives 0.25, or 0.75 when the
  // direction is reversed.
  const float along = std::clamp((point[axis] - track->min[axis]) / length, 0.0f, 1.0f);
  const bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  return reverse ? 1.0f - along : along;
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) SetNormalizedValue(FractionAt(event.position));
}

void Slider::OnDrag(const PointerEventData& event) {
  if (pressed() && IsInteractable()) SetNormalizedValue(FractionAt(event.position));
}

RectTransform* Slider::Part(std::size_t child) const {
  SceneObject* area = sceneObject().child(child);
  SceneObject* part = area ? area->child(0) : nullptr;
  return part ? part->GetComponent<RectTransform>() : nullptr;
}

void Slider::UpdateVisuals() {
  int axis = (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft) ? 0 : 1;
  bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
  float n = normalizedValue();
  if (RectTransform* fill = Part(1)) {
    fill->anchorMin = glm::vec2(0.0f);
    fill->anchorMax = glm::vec2(1.0f);
    // The fill was just stretched over its whole parent; now one edge is pulled in. At n = 0.25 it
    // spans 0 to 0.25, or 0.75 to 1 when reversed.
    if (reverse) fill->anchorMin[axis] = 1.0f - n;
    else
      fill->anchorMax[axis] = n;
  }
  if (RectTransform* handle = Part(2)) {
    handle->anchorMin = glm::vec2(0.0f);
    handle->anchorMax = glm::vec2(1.0f);
    handle->anchorMin[axis] = handle->anchorMax[axis] = reverse ? 1.0f - n : n;
  }
}

void Slider::Register(ComponentRegistry& registry) {
  if (!registry.Of<Selectable>()) Selectable::Register(registry);
  registry.Add<Slider>("Slider")
      .Base<Selectable>()
      .Field("minValue", &Slider::minValue_)
      .Field("maxValue", &Slider::maxValue_)
      .Field("wholeNumbers", &Slider::wholeNumbers)
      .Field("value", &Slider::value_)
      .Field("direction", &Slider::direction)
      .Field("onValueChanged", &Slider::onValueChanged)
      .Operation("SetValue", &Slider::SetValue)
      .Operation("SetValueWithoutNotify", &Slider::SetValueWithoutNotify)
      .Operation("SetNormalizedValue", &Slider::SetNormalizedValue)
      .Operation("SetMinValue", &Slider::SetMinValue)
      .Operation("SetMaxValue", &Slider::SetMaxValue);
}

}  // namespace engine::ui
