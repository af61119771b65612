/*
 * Converts between keys and their names through one table indexed by the enum's value, with two
 * extra names accepted on the way in.
 */
#include "platform/input/Key.h"

#include <array>
#include <cctype>

namespace engine::input {

namespace {
// The order must match Key exactly, as both directions cast between index and key; Alpha0, for
// one, is 26 in both. A name left out still compiles: later names shift and the last entry is
// empty.
constexpr std::array<std::string_view, kKeyCount> kNames{
    "A",         "B",         "C",          "D",           "E",
    "F",         "G",         "H",          "I",           "J",
    "K",         "L",         "M",          "N",           "O",
    "P",         "Q",         "R",          "S",           "T",
    "U",         "V",         "W",          "X",           "Y",
    "Z",         "Alpha0",    "Alpha1",     "Alpha2",      "Alpha3",
    "Alpha4",    "Alpha5",    "Alpha6",     "Alpha7",      "Alpha8",
    "Alpha9",    "Escape",    "Space",      "Return",      "Tab",
    "Backspace", "LeftShift", "RightShift", "LeftControl", "RightControl",
    "UpArrow",   "DownArrow", "LeftArrow",  "RightArrow"};

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter because tolower is undefined for negative char values other than EOF.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

std::string_view KeyName(Key key) {
  auto i = static_cast<std::size_t>(key);
  // Key::Count and values outside the enum give "None", which KeyFromName does not accept back.
  return i < kNames.size() ? kNames[i] : std::string_view("None");
}

std::optional<Key> KeyFromName(std::string_view name) {
  if (SameIgnoringCase(name, "Back")) return Key::Escape;
  if (SameIgnoringCase(name, "Enter")) return Key::Return;
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (SameIgnoringCase(name, kNames[i])) return static_cast<Key>(i);
  return std::nullopt;
}

}  // namespace engine::input
