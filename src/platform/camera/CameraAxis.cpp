/*
 * Moves a camera axis by its input, keeps its value in range and converts its settings to and from
 * JSON. Advance and Read both finish with Normalise, so wrapping and clamping are decided in one
 * place.
 */
#include "platform/camera/CameraAxis.h"

#include <algorithm>
#include <cmath>

namespace engine::camera {

void CameraAxis::Normalise() {
  if (!std::isfinite(value)) value = 0.0f;
  // An empty or reversed range, or a NaN bound, pins the value to minValue and keeps a zero span
  // away from fmod.
  if (!(maxValue > minValue)) {
    value = minValue;
    return;
  }
  if (wrap) {
    float span = maxValue - minValue;
    // fmod keeps the sign of its first argument, so adding `span` and reducing again handles
    // values below the range. In -180..180, 190 becomes -170 and -190 becomes 170; exactly 180
    // becomes -180.
    value = minValue + std::fmod(std::fmod(value - minValue, span) + span, span);
  } else {
    value = std::clamp(value, minValue, maxValue);
  }
}

void CameraAxis::Advance(float seconds) {
  // A non-finite input counts as no input, so it cannot disturb the value.
  float input = std::isfinite(inputAxisValue) ? inputAxisValue : 0.0f;
  if (invertInput) input = -input;
  // Only MaxSpeed scales by time; a per-frame delta already covers the whole frame.
  value += speedMode == AxisSpeedMode::MaxSpeed ? input * speed * seconds : input * speed;
  Normalise();
}

}  // namespace engine::camera

namespace engine {

namespace {
// An absent key succeeds and leaves `out` unchanged.
template <class T>
bool ReadKey(const nlohmann::json& j, const char* key, T& out, FieldContext& ctx) {
  auto it = j.find(key);
  if (it == j.end()) return true;
  FieldContext::Scope scope(ctx, key);
  return FieldTraits<T>::Read(*it, out, ctx);
}
}  // namespace

bool FieldTraits<camera::CameraAxis>::Read(const nlohmann::json& j, camera::CameraAxis& out, FieldContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected an axis object {\"value\", \"inputAxisName\", ...}");
  if (!ctx.OnlyKeys(j,
                    {"value", "inputAxisValue", "inputAxisName", "speedMode", "speed", "minValue", "maxValue", "wrap",
                     "invertInput"},
                    "camera axis"))
    return false;
  // Working on a copy keeps the current setting for each missing key and leaves `out` untouched on
  // failure.
  camera::CameraAxis axis = out;
  if (!ReadKey(j, "value", axis.value, ctx) || !ReadKey(j, "inputAxisValue", axis.inputAxisValue, ctx) ||
      !ReadKey(j, "inputAxisName", axis.inputAxisName, ctx) || !ReadKey(j, "speedMode", axis.speedMode, ctx) ||
      !ReadKey(j, "speed", axis.speed, ctx) || !ReadKey(j, "minValue", axis.minValue, ctx) ||
      !ReadKey(j, "maxValue", axis.maxValue, ctx) || !ReadKey(j, "wrap", axis.wrap, ctx) ||
      !ReadKey(j, "invertInput", axis.invertInput, ctx))
    return false;
  // Checked after all keys are read, because one bound may come from the existing axis: minValue
  // 200 alone fails against a maxValue of 180.
  if (!(axis.maxValue > axis.minValue)) {
    FieldContext::Scope scope(ctx, "maxValue");
    return ctx.Fail("maxValue must be above minValue");
  }
  // A value outside the range is wrapped or clamped, not refused.
  axis.Normalise();
  out = std::move(axis);
  return true;
}

nlohmann::json FieldTraits<camera::CameraAxis>::Write(const camera::CameraAxis& a) {
  return {{"value", a.value},
          {"inputAxisValue", a.inputAxisValue},
          {"inputAxisName", a.inputAxisName},
          {"speedMode", FieldTraits<camera::AxisSpeedMode>::Write(a.speedMode)},
          {"speed", a.speed},
          {"minValue", a.minValue},
          {"maxValue", a.maxValue},
          {"wrap", a.wrap},
          {"invertInput", a.invertInput}};
}

// The schema does not state that maxValue must exceed minValue; Read enforces that.
nlohmann::json FieldTraits<camera::CameraAxis>::Schema() {
  return {{"type", "object"},
          {"additionalProperties", false},
          {"properties",
           {{"value", {{"type", "number"}}},
            {"inputAxisValue", {{"type", "number"}}},
            {"inputAxisName", {{"type", "string"}}},
            {"speedMode", FieldTraits<camera::AxisSpeedMode>::Schema()},
            {"speed", {{"type", "number"}}},
            {"minValue", {{"type", "number"}}},
            {"maxValue", {{"type", "number"}}},
            {"wrap", {{"type", "boolean"}}},
            {"invertInput", {{"type", "boolean"}}}}}};
}

}  // namespace engine
