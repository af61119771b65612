#pragma once

#include <string>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {
class SceneObject;
namespace vehicles {
class VehicleFollowCamera;
}
}  // namespace engine

namespace game {

// The selection step the vehicle managers share: entry `index` of `vehicles` is activated and
// becomes the camera's target, every other entry is deactivated. An index past the list leaves
// them all deactivated and the target as it was. `owner` names the manager in warnings (an
// empty entry, no camera).
void SelectVehicle(const std::vector<engine::Handle<engine::SceneObject>>& vehicles, int index,
                   engine::vehicles::VehicleFollowCamera* camera, const std::string& owner);

}  // namespace game
