#pragma once

#include <optional>

#include "app/desktop/DesktopOptions.h"

namespace desktop {

// Reads the player's flags into `options` (whatever it holds already is the default). Returns
// nullopt when the game is to run, or the exit code to end with: 0 after --help, kExitBadInput
// after a bad flag (CLI11's message is printed).
std::optional<int> ParseDesktopFlags(int argc, char** argv, DesktopOptions& options);

}  // namespace desktop
