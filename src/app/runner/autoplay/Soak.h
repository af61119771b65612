#pragma once

#include <iosfwd>

#include "app/runner/SessionOptions.h"

namespace runner {

// Plays `sessions` whole campaigns, each from a fresh store, with its own seed (the base seed
// plus its number), accuracy (0.5 to 1), reaction time (0 to 1.2 s) and frame rate (30, 60 or
// 144 frames a second), the game's log kept to itself. One line per session on `out`, then the
// totals. kExitOk when no session got stuck or logged an error; kExitStuck when one got stuck;
// kExitFailed when one logged an error; kExitBadInput when the game does not start.
int RunSoak(const SessionOptions& base, int sessions, std::ostream& out, std::ostream& err);

}  // namespace runner
