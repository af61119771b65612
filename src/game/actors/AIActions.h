#pragma once

#include <array>

#include "platform/core/FieldTraits.h"

namespace game {

// Enumerated character actions: the number is what "ActionID" of the character's animator gets.
enum class AIActions { None = 0, LooksAround = 1, Sleeping = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::AIActions> {
  static constexpr std::array names{"None", "LooksAround", "Sleeping"};
};
