#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// A set of the 32 collision layers as bits: layer n is bit n. A scene object's layer() (0..31) is
// its collision layer. Layer names are one process-wide table: the built-in names are fixed
// ("Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4, "UI" 5); the others are set by
// the game with SetLayerName.
class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr int kIgnoreRaycastLayer = 2;

  constexpr LayerMask() = default;
  constexpr explicit LayerMask(std::uint32_t bits) : bits_(bits) {}

  static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
  static constexpr LayerMask Nothing() { return LayerMask(0u); }
  // What queries use unless told otherwise: every layer except "Ignore Raycast".
  static constexpr LayerMask DefaultQuery() { return LayerMask(~(1u << kIgnoreRaycastLayer)); }
  static constexpr LayerMask Of(int layer) {
    return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask();
  }
  // The mask of the named layers; unknown names add nothing.
  static LayerMask GetMask(std::initializer_list<std::string_view> names);

  constexpr std::uint32_t bits() const { return bits_; }
  // False for layers outside 0..31.
  constexpr bool Contains(int layer) const { return layer >= 0 && layer < kLayerCount && (bits_ & (1u << layer)) != 0; }
  constexpr LayerMask operator|(LayerMask other) const { return LayerMask(bits_ | other.bits_); }
  constexpr LayerMask operator&(LayerMask other) const { return LayerMask(bits_ & other.bits_); }
  constexpr LayerMask operator~() const { return LayerMask(~bits_); }
  constexpr bool operator==(const LayerMask&) const = default;

  // -1 when no layer has that name.
  static int NameToLayer(std::string_view name);
  // "" for an unnamed or out-of-range layer.
  static std::string LayerToName(int layer);
  // Names a layer that is not built in; false (and nothing changes) for a built-in or
  // out-of-range layer, or a name that another layer already has. An empty name clears it.
  static bool SetLayerName(int layer, std::string name);
  // Back to the built-in names only.
  static void ResetLayerNames();

 private:
  std::uint32_t bits_ = 0;
};

}  // namespace engine
