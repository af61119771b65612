/*
 * Answers axis and button queries by passing the name straight to VirtualAxes, caching nothing.
 */
#include "platform/vehicles/IControlSource.h"

#include "platform/input/VirtualAxes.h"

namespace engine::vehicles {

float InputControls::GetAxis(std::string_view name) const { return axes_.GetAxis(name); }

bool InputControls::GetButton(std::string_view name) const { return axes_.GetButton(name); }

}  // namespace engine::vehicles
