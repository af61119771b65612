#pragma once

namespace runner {

// Process exit codes of the headless runner.
enum ExitCode : int {
  kExitOk = 0,        // the script ran to its end
  kExitFailed = 1,    // an expect failed or a script command failed; the autoplayer failed a level
  kExitBadInput = 2,  // bad flags, or content that does not load
  kExitNotSaved = 4,  // the run went as asked, but the final save of the preferences failed
  kExitStuck = 5,     // the autoplayer got stuck: a level neither completed nor failed in time
};

}  // namespace runner
