#pragma once

#include <array>

#include <nlohmann/json.hpp>

#include "platform/core/FieldTraits.h"

namespace engine::render {

// A camera's draw distance per layer, metres; 0 means the camera's farClip. In content: a list of
// up to 32 non-negative numbers, one per layer from layer 0; layers left out read 0.
struct LayerCullDistances {
  static constexpr int kLayers = 32;
  std::array<float, kLayers> metres{};

  float& operator[](int layer) { return metres[static_cast<std::size_t>(layer)]; }
  float operator[](int layer) const { return metres[static_cast<std::size_t>(layer)]; }
  bool operator==(const LayerCullDistances&) const = default;
};

}  // namespace engine::render

namespace engine {

template <>
struct FieldTraits<render::LayerCullDistances> {
  static const char* TypeName() { return "list<float>"; }
  static bool Read(const nlohmann::json& j, render::LayerCullDistances& out, FieldContext& ctx);
  static nlohmann::json Write(const render::LayerCullDistances& v);
  static void Remap(render::LayerCullDistances&, const CloneMap&) {}
  static nlohmann::json Schema();
};

}  // namespace engine
