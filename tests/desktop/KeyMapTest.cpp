/*
 * Checks the translation from SDL key codes to engine keys one pair at a time, including codes
 * that share an engine key and codes that have none.
 */
#include <optional>
#include <utility>

#include <SDL.h>

#include <gtest/gtest.h>

#include "backends/sdl/KeyMap.h"
#include "platform/input/Input.h"

namespace desktoptest {
namespace {

using engine::input::Key;

TEST(KeyMapTest, SdlKeysMapToEngineKeys) {
  const std::pair<SDL_Keycode, std::optional<Key>> cases[] = {
      {SDLK_a, Key::A},
      {SDLK_z, Key::Z},
      {SDLK_0, Key::Alpha0},
      {SDLK_9, Key::Alpha9},
      {SDLK_ESCAPE, Key::Escape},
      {SDLK_AC_BACK, Key::Escape},
      {SDLK_KP_ENTER, Key::Return},
      {SDLK_RSHIFT, Key::RightShift},
      {SDLK_LEFT, Key::LeftArrow},
      {SDLK_F1, std::nullopt},
      {SDLK_BACKQUOTE, std::nullopt},
  };
  // An empty optional equals std::nullopt alone, so the last two rows fail if either code gains a
  // key.
  for (const auto& [code, key] : cases) EXPECT_EQ(backends::KeyFromSdl(code), key) << SDL_GetKeyName(code);
}

}  // namespace
}  // namespace desktoptest
