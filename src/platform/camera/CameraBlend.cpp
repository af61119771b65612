/*
 * Maps the progress of a camera blend to a weight from 0 to 1 according to its style, and converts
 * blend settings to and from JSON. The Custom style hands the shape over to a BlendCurve, which is
 * read and written along with the style and duration.
 */
#include "platform/camera/CameraBlend.h"

#include <algorithm>
#include <cmath>

namespace engine::camera {

// `t` is the elapsed fraction of the blend, not seconds. At t = 0.25, EaseIn gives 0.0625,
// EaseInOut about 0.156 and EaseOut 0.4375.
float CameraBlendDefinition::Weight(float t) const {
  t = std::clamp(t, 0.0f, 1.0f);
  float u = 1.0f - t;
  switch (style) {
    // Full weight from the very start, even at t = 0.
    case CameraBlendStyle::Cut: return 1.0f;
    case CameraBlendStyle::EaseInOut: return t * t * (3.0f - 2.0f * t);
    case CameraBlendStyle::EaseIn: return t * t;
    // The Out styles mirror the In styles by applying the same power to the remaining fraction
    // `u`.
    case CameraBlendStyle::EaseOut: return 1.0f - u * u;
    case CameraBlendStyle::HardIn: return t * t * t;
    case CameraBlendStyle::HardOut: return 1.0f - u * u * u;
    case CameraBlendStyle::Linear: return t;
    // The spline can overshoot its keys, and keys may themselves lie outside 0..1, so the result
    // is clamped. Without keys the blend is linear.
    case CameraBlendStyle::Custom: return customCurve.empty() ? t : std::clamp(customCurve.Evaluate(t), 0.0f, 1.0f);
  }
  return t;
}

}  // namespace engine::camera

namespace engine {

bool FieldTraits<camera::CameraBlendDefinition>::Read(const nlohmann::json& j, camera::CameraBlendDefinition& out,
                                                      FieldContext& ctx) {
  if (!j.is_object()) return ctx.Fail("expected a blend object {\"style\", \"duration\", \"curve\"}");
  if (!ctx.OnlyKeys(j, {"style", "duration", "curve"}, "blend")) return false;
  // Starts from the current blend so that missing keys keep their values, and `out` changes only
  // once everything has been read.
  camera::CameraBlendDefinition blend = out;
  if (auto it = j.find("style"); it != j.end()) {
    FieldContext::Scope scope(ctx, "style");
    if (!FieldTraits<camera::CameraBlendStyle>::Read(*it, blend.style, ctx)) return false;
  }
  if (auto it = j.find("duration"); it != j.end()) {
    FieldContext::Scope scope(ctx, "duration");
    if (!FieldTraits<float>::Read(*it, blend.duration, ctx)) return false;
    // Zero is allowed; negative and non-finite durations are refused.
    if (!std::isfinite(blend.duration) || blend.duration < 0.0f)
      return ctx.Fail("the duration must be a number of seconds, 0 or more");
  }
  if (auto it = j.find("curve"); it != j.end()) {
    FieldContext::Scope scope(ctx, "curve");
    if (!FieldTraits<camera::BlendCurve>::Read(*it, blend.customCurve, ctx)) return false;
  }
  out = std::move(blend);
  return true;
}

nlohmann::json FieldTraits<camera::CameraBlendDefinition>::Write(const camera::CameraBlendDefinition& blend) {
  nlohmann::json j = {{"style", FieldTraits<camera::CameraBlendStyle>::Write(blend.style)},
                      {"duration", blend.duration}};
  // An empty curve is left out, and reading the result into a default blend gives an empty curve
  // again.
  if (!blend.customCurve.empty()) j["curve"] = FieldTraits<camera::BlendCurve>::Write(blend.customCurve);
  return j;
}

// The schema's minimum of 0 matches the duration check in Read.
nlohmann::json FieldTraits<camera::CameraBlendDefinition>::Schema() {
  return {{"type", "object"},
          {"additionalProperties", false},
          {"properties",
           {{"style", FieldTraits<camera::CameraBlendStyle>::Schema()},
            {"duration", {{"type", "number"}, {"minimum", 0}}},
            {"curve", FieldTraits<camera::BlendCurve>::Schema()}}}};
}

}  // namespace engine
