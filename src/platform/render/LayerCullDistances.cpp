/*
 * Reads and writes the per-layer distances as a JSON array, and describes that array in a schema
 * with the same limits that Read enforces.
 */
#include "platform/render/LayerCullDistances.h"

#include <string>

namespace engine {

using nlohmann::json;

bool FieldTraits<render::LayerCullDistances>::Read(const json& j, render::LayerCullDistances& out, FieldContext& ctx) {
  constexpr int n = render::LayerCullDistances::kLayers;
  if (!j.is_array() || j.size() > static_cast<std::size_t>(n))
    return ctx.Fail("expected a list of at most " + std::to_string(n) + " distances (metres per layer, 0 for farClip)");
  // Filled aside and assigned only at the end, so a failed read leaves out as it was.
  render::LayerCullDistances read;
  for (std::size_t i = 0; i < j.size(); ++i) {
    FieldContext::Scope scope(ctx, i);
    float v = 0;
    if (!detail::ReadFloatNumber(j[i], v, ctx)) return false;
    // Negated so that NaN fails too.
    if (!(v >= 0.0f)) return ctx.Fail("a cull distance is 0 or more");
    read.metres[i] = v;
  }
  out = read;
  return true;
}

json FieldTraits<render::LayerCullDistances>::Write(const render::LayerCullDistances& v) {
  json a = json::array();
  // Writes all the layers, so a list read with 3 numbers comes back with 32.
  for (float m : v.metres) a.push_back(m);
  return a;
}

json FieldTraits<render::LayerCullDistances>::Schema() {
  return {{"type", "array"},
          {"items", {{"type", "number"}, {"minimum", 0}}},
          {"maxItems", render::LayerCullDistances::kLayers}};
}

}  // namespace engine
