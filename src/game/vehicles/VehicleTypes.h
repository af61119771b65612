#pragma once

#include <array>

#include "platform/core/FieldTraits.h"

namespace game {

// The cars of a CarManager's carParent list, by index.
enum class carType : int { Tocus = 0, Lamborghini = 1, Hummer = 2 };
// The motorbikes of a BikeManager's bikeParent list, by index.
enum class BikeType : int { HeavyBike = 0, DirtBike = 1 };

}  // namespace game

namespace engine {
template <>
struct EnumNames<game::carType> {
  static constexpr std::array names{"Tocus", "Lamborghini", "Hummer"};
};
template <>
struct EnumNames<game::BikeType> {
  static constexpr std::array names{"HeavyBike", "DirtBike"};
};
}  // namespace engine
