#pragma once

#include <array>

#include "platform/core/FieldTraits.h"

namespace game {

// The game's cutscenes: an index into TimelineManager.Custscens.
enum class Cutscene { DiveCatch = 0, Caught = 1, PlaneLand = 2 };

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::Cutscene> {
  static constexpr std::array names{"DiveCatch", "Caught", "PlaneLand"};
};
}  // namespace engine
