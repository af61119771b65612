#pragma once

#include <array>

#include "platform/core/FieldTraits.h"

namespace game {

// The music tracks of the gameplay, as indices into AudioController::AudioClips.
enum class GamePlayMusic : int { Athens = 0, second = 1 };

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::GamePlayMusic> {
  static constexpr std::array names{"Athens", "second"};
};
}  // namespace engine
