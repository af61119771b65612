#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/FieldTraits.h"
#include "platform/physics/LayerMask.h"

namespace engine {

// A layer mask in content is a list of layers, each a number 0..31 or a layer's name:
// [0, "Ground", 11]. An empty list is no layer.
template <>
struct FieldTraits<LayerMask> {
  static const char* TypeName() { return "layers"; }
  static bool Read(const nlohmann::json& j, LayerMask& out, FieldContext& ctx);
  static nlohmann::json Write(const LayerMask& mask);
  static void Remap(LayerMask&, const CloneMap&) {}
  static nlohmann::json Schema();
};

}  // namespace engine
