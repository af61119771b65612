/*
 * Evaluates a cubic Hermite curve through timed keys and converts it to and from JSON. Evaluate
 * finds the segment around a time and takes its end slopes from Tangent, while Read enforces the
 * rising key times that both rely on.
 */
#include "platform/camera/BlendCurve.h"

#include <cmath>

namespace engine::camera {

// Slope between the two neighbours; at an end the key itself replaces the missing one. Keys (0,0),
// (1,1), (3,2) give 2/3 at the middle. A single key has dt 0 and slope 0.
float BlendCurve::Tangent(std::size_t i) const {
  std::size_t lo = i == 0 ? 0 : i - 1;
  std::size_t hi = i + 1 < keys_.size() ? i + 1 : i;
  float dt = keys_[hi].time - keys_[lo].time;
  return dt > 0.0f ? (keys_[hi].value - keys_[lo].value) / dt : 0.0f;
}

float BlendCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // The scan needs no bound: with `time` below the last key's, it stops there at the latest.
  std::size_t i = 1;
  while (keys_[i].time < time) ++i;
  const Key& a = keys_[i - 1];
  const Key& b = keys_[i];
  float span = b.time - a.time;
  float s = (time - a.time) / span;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are per unit of time but `s` runs from 0 to 1, hence the factor `span`.
  return h00 * a.value + h10 * span * Tangent(i - 1) + h01 * b.value + h11 * span * Tangent(i);
}

}  // namespace engine::camera

namespace engine {

bool FieldTraits<camera::BlendCurve>::Read(const nlohmann::json& j, camera::BlendCurve& out, FieldContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of [time, value] keys");
  std::vector<camera::BlendCurve::Key> keys;
  for (std::size_t i = 0; i < j.size(); ++i) {
    FieldContext::Scope scope(ctx, i);
    float pair[2];
    if (!detail::ReadFloats(j[i], pair, 2, ctx)) return false;
    if (!std::isfinite(pair[0]) || !std::isfinite(pair[1])) return ctx.Fail("key times and values must be finite");
    // Equal times would make `span` zero in Evaluate.
    if (!keys.empty() && pair[0] <= keys.back().time) return ctx.Fail("key times must increase");
    keys.push_back({pair[0], pair[1]});
  }
  out = camera::BlendCurve(std::move(keys));
  return true;
}

nlohmann::json FieldTraits<camera::BlendCurve>::Write(const camera::BlendCurve& curve) {
  nlohmann::json a = nlohmann::json::array();
  for (const auto& k : curve.keys()) a.push_back({k.time, k.value});
  return a;
}

nlohmann::json FieldTraits<camera::BlendCurve>::Schema() {
  return {{"type", "array"}, {"items", detail::FloatArraySchema(2)}};
}

}  // namespace engine
