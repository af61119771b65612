#pragma once

#include <array>

#include "platform/core/FieldTraits.h"
#include "platform/ui/IDragHandler.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/SetterField.h"
#include "platform/ui/ValueEvent.h"

namespace engine {
class ComponentRegistry;
}

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, shown by a fill and a handle. The expected children, as
// content builds a slider:
//   Slider
//     Background                       (child 0)
//     Fill Area                        (child 1)
//       Fill        RectTransform      (its first child: stretched from the start to the value)
//     Handle Slide Area                (child 2)
//       Handle      RectTransform      (its first child: anchored at the value)
// Missing children are skipped. value is kept clamped to the range (and rounded with
// wholeNumbers); when it changes to a different value — from code, through the field, or because
// the range moved — onValueChanged receives the new value; writing the value it already has does
// nothing. A press on the slider (its track, fill or handle) moves the value to the point pressed,
// and dragging while held follows the pointer, along the slider's direction over the rectangle of
// its Handle Slide Area (or its own without one); each move notifies like any other change. An
// uninteractable slider ignores the pointer. Outside a loaded scene (content being built,
// templates) writes only store, and the slider clamps itself silently when it wakes.
class Slider : public Selectable, public IDragHandler {
 public:
  bool wholeNumbers = false;
  SliderDirection direction = SliderDirection::LeftToRight;
  ValueEvent<float> onValueChanged;

  float value() const { return value_.get(); }
  float minValue() const { return minValue_.get(); }
  float maxValue() const { return maxValue_.get(); }
  // value mapped to 0..1 over the range (0 for an empty range).
  float normalizedValue() const;

  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  void SetNormalizedValue(float fraction);
  void SetMinValue(float value);
  void SetMaxValue(float value);

  void Awake() override;
  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  // The value fraction (0..1 along the direction) at `point`, reference pixels of the root canvas.
  float FractionAt(glm::vec2 point) const;

  static void Register(ComponentRegistry& registry);

 private:
  void Set(float value, bool notify);
  float Clamp(float value) const;
  void UpdateVisuals();
  RectTransform* Part(std::size_t child) const;

  SetterField<float> minValue_{*this, [](Component& c, const float& v) { static_cast<Slider&>(c).SetMinValue(v); },
                               0.0f};
  SetterField<float> maxValue_{*this, [](Component& c, const float& v) { static_cast<Slider&>(c).SetMaxValue(v); },
                               1.0f};
  SetterField<float> value_{*this, [](Component& c, const float& v) { static_cast<Slider&>(c).SetValue(v); }, 0.0f};
};

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::SliderDirection> {
  static constexpr std::array names{"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
};
}  // namespace engine
