#pragma once

#include <array>

#include "platform/core/FieldTraits.h"

namespace game {

// Which way a fade runs; the number is the overlay's alpha at the end.
enum class FadingMode {
  FadeOut = 0,  // opaque to clear: the scene shows
  FadeIn = 1,   // clear to opaque: the screen goes dark
};

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::FadingMode> {
  static constexpr std::array names{"FadeOut", "FadeIn"};
};
}  // namespace engine
