#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/FieldTraits.h"

namespace engine::camera {

// A smooth curve through keys (time, value), for custom blend shapes. Between keys it is a cubic
// Hermite spline with tangents from the neighbouring keys (one-sided at the ends); before the first
// key and after the last it holds their values. No keys reads 0; one key reads its value.
// In content: a list of [time, value] pairs with strictly increasing times.
class BlendCurve {
 public:
  struct Key {
    float time = 0;
    float value = 0;
    bool operator==(const Key&) const = default;
  };

  BlendCurve() = default;
  explicit BlendCurve(std::vector<Key> keys) : keys_(std::move(keys)) {}

  float Evaluate(float time) const;
  bool empty() const { return keys_.empty(); }
  const std::vector<Key>& keys() const { return keys_; }
  bool operator==(const BlendCurve&) const = default;

 private:
  float Tangent(std::size_t i) const;
  std::vector<Key> keys_;
};

}  // namespace engine::camera

namespace engine {

template <>
struct FieldTraits<camera::BlendCurve> {
  static const char* TypeName() { return "curve"; }
  static bool Read(const nlohmann::json& j, camera::BlendCurve& out, FieldContext& ctx);
  static nlohmann::json Write(const camera::BlendCurve& curve);
  static void Remap(camera::BlendCurve&, const CloneMap&) {}
  static nlohmann::json Schema();
};

}  // namespace engine
