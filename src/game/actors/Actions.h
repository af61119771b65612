#pragma once

#include <array>

#include "platform/core/FieldTraits.h"

namespace game {

// Player actions; declared for content, no component reads it yet.
enum class Actions { None = 0, jump = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::Actions> {
  static constexpr std::array names{"None", "jump"};
};
