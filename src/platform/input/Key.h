#pragma once

#include <optional>
#include <string_view>

namespace engine::input {

// Keyboard keys a front end can report. Escape is also the phone's Back button.
enum class Key {
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Escape,
  Space,
  Return,
  Tab,
  Backspace,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  Count  // not a key: the number of keys
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

// "A", "Alpha0", "Escape", "UpArrow", ... as content and scripts write them.
std::string_view KeyName(Key key);
// By name, ignoring case; "Back" is Escape and "Enter" is Return. nullopt for an unknown name.
std::optional<Key> KeyFromName(std::string_view name);

}  // namespace engine::input
