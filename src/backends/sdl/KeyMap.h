#pragma once

#include <cstdint>
#include <optional>

#include "platform/input/Key.h"

namespace backends {

// The engine key of an SDL key code (SDL_Keycode); the phone's Back button (AC Back) is Escape.
// nullopt for keys the engine does not know.
std::optional<engine::input::Key> KeyFromSdl(std::int32_t sdlKeycode);

}  // namespace backends
