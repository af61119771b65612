/*
 * Translates SDL key codes to engine keys, by arithmetic for letters and digits and by a switch
 * for the rest; several SDL keys may share one engine key.
 */
#include "backends/sdl/KeyMap.h"

#include <SDL_keycode.h>

namespace backends {

std::optional<engine::input::Key> KeyFromSdl(std::int32_t code) {
  using engine::input::Key;
  // SDL's letter codes are consecutive, so the offset carries over: SDLK_c - SDLK_a is 2, giving
  // the key two after Key::A. Key must therefore keep A to Z, and likewise Alpha0 to Alpha9,
  // consecutive and in order.
  if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
  if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_TAB: return Key::Tab;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    default: return std::nullopt;
  }
}

}  // namespace backends
