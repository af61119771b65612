/*
 * Converts layer masks to and from JSON lists; names are looked up on reading but numbers are
 * written, so a name comes back as its layer number.
 */
#include "platform/physics/LayerMaskField.h"

#include <string>

namespace engine {

bool FieldTraits<LayerMask>::Read(const nlohmann::json& j, LayerMask& out, FieldContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of layers (numbers 0..31 or layer names)");
  // Gathered apart from `out`, which keeps its old value when an entry fails.
  LayerMask mask;
  for (std::size_t i = 0; i < j.size(); ++i) {
    FieldContext::Scope scope(ctx, i);
    int layer = -1;
    if (j[i].is_number_integer()) {
      // Checked at 64 bits before narrowing, so a huge number cannot wrap into a valid layer; 32
      // leaves -1 and fails below.
      auto v = j[i].get<std::int64_t>();
      if (v >= 0 && v < LayerMask::kLayerCount) layer = static_cast<int>(v);
    } else if (j[i].is_string()) {
      layer = LayerMask::NameToLayer(j[i].get<std::string>());
      if (layer < 0) return ctx.Fail("no layer is named '" + j[i].get<std::string>() + "'");
    }
    if (layer < 0) return ctx.Fail("expected a layer number 0..31 or a layer name");
    mask = mask | LayerMask::Of(layer);
  }
  out = mask;
  return true;
}

nlohmann::json FieldTraits<LayerMask>::Write(const LayerMask& mask) {
  nlohmann::json a = nlohmann::json::array();
  // Ascending and without repeats: [11, 0, 0] is written back as [0, 11].
  for (int layer = 0; layer < LayerMask::kLayerCount; ++layer)
    if (mask.Contains(layer)) a.push_back(layer);
  return a;
}

nlohmann::json FieldTraits<LayerMask>::Schema() {
  nlohmann::json number = {{"type", "integer"}, {"minimum", 0}, {"maximum", 31}};
  nlohmann::json name = {{"type", "string"}};
  nlohmann::json item;
  item["oneOf"] = nlohmann::json::array({number, name});
  return {{"type", "array"}, {"items", item}};
}

}  // namespace engine
