/*
 * Keeps the process-wide table that maps layer numbers to names, and builds masks from names
 * through it.
 */
#include "platform/physics/LayerMask.h"

#include <array>

namespace engine {

namespace {

// Layers past the listed entries get empty views, which IsBuiltIn reads as free for the game to
// name.
constexpr std::array<std::string_view, LayerMask::kLayerCount> kBuiltInNames = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

bool IsBuiltIn(int layer) { return layer >= 0 && layer < LayerMask::kLayerCount && !kBuiltInNames[layer].empty(); }

std::array<std::string, LayerMask::kLayerCount> BuiltInTable() {
  std::array<std::string, LayerMask::kLayerCount> table;
  for (int i = 0; i < LayerMask::kLayerCount; ++i) table[i] = std::string(kBuiltInNames[i]);
  return table;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
  static std::array<std::string, LayerMask::kLayerCount> names = BuiltInTable();
  return names;
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  LayerMask mask;
  // An unknown name gives -1, and Of(-1) is an empty mask, so the union is unchanged.
  for (std::string_view name : names) mask = mask | Of(NameToLayer(name));
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& names = Names();
  for (int i = 0; i < kLayerCount; ++i)
    if (names[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return Names()[layer];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount || IsBuiltIn(layer)) return false;
  if (!name.empty()) {
    int existing = NameToLayer(name);
    // Giving a layer the name it already has is accepted.
    if (existing >= 0 && existing != layer) return false;
  }
  Names()[layer] = std::move(name);
  return true;
}

void LayerMask::ResetLayerNames() { Names() = BuiltInTable(); }

}  // namespace engine
