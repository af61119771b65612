#pragma once

#include <array>

#include <nlohmann/json.hpp>

#include "platform/camera/BlendCurve.h"
#include "platform/core/FieldTraits.h"

namespace engine::camera {

// How the brain moves from one live virtual camera to the next. The numbers are stable: content and
// game code may write a style by number (0 cut, 1 ease in and out).
enum class CameraBlendStyle {
  Cut = 0,        // instant; the duration is ignored
  EaseInOut = 1,  // smoothstep: gentle start and gentle arrival
  EaseIn = 2,     // gentle start, full speed at the arrival (t^2)
  EaseOut = 3,    // full speed at the start, gentle arrival (1 - (1 - t)^2)
  HardIn = 4,     // very gentle start, fast arrival (t^3)
  HardOut = 5,    // fast start, very gentle arrival (1 - (1 - t)^3)
  Linear = 6,
  Custom = 7,  // the definition's curve, over normalised time 0..1, clamped to 0..1
};

// A blend: style, duration in seconds of the brain's time, and the curve of the Custom style.
struct CameraBlendDefinition {
  CameraBlendStyle style = CameraBlendStyle::Cut;
  float duration = 1.0f;  // seconds; 0 (or less) makes any style a cut
  BlendCurve customCurve;

  // True when a switch with this definition is instant.
  bool IsCut() const { return style == CameraBlendStyle::Cut || !(duration > 0.0f); }
  // Weight of the incoming camera at normalised time t (0..1). A Custom style without keys blends
  // linearly.
  float Weight(float t) const;
  bool operator==(const CameraBlendDefinition&) const = default;
};

}  // namespace engine::camera

namespace engine {

template <>
struct EnumNames<camera::CameraBlendStyle> {
  static constexpr std::array names{"Cut", "EaseInOut", "EaseIn", "EaseOut", "HardIn", "HardOut", "Linear", "Custom"};
};

// In content: {"style": "EaseInOut", "duration": 1.5, "curve": [[0, 0], [1, 1]]}; every key optional.
template <>
struct FieldTraits<camera::CameraBlendDefinition> {
  static const char* TypeName() { return "blend"; }
  static bool Read(const nlohmann::json& j, camera::CameraBlendDefinition& out, FieldContext& ctx);
  static nlohmann::json Write(const camera::CameraBlendDefinition& blend);
  static void Remap(camera::CameraBlendDefinition&, const CloneMap&) {}
  static nlohmann::json Schema();
};

}  // namespace engine
