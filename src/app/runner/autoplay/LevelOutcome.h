#pragma once

#include <string>

namespace runner {

// How one level ended for the autoplayer.
enum class Outcome { Completed, Failed, Stuck };

inline const char* OutcomeName(Outcome outcome) {
  switch (outcome) {
    case Outcome::Completed: return "completed";
    case Outcome::Failed: return "failed";
    case Outcome::Stuck: return "stuck";
  }
  return "?";
}

struct LevelOutcome {
  Outcome outcome = Outcome::Stuck;
  int level = -1;      // activity index
  std::string name;    // the activity object's name
  double seconds = 0;  // game seconds from the level's start to its end
  std::string detail;  // stuck: what the autoplayer saw and waited for; failed: the hint line at the end
};

}  // namespace runner
