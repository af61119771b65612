#pragma once

#include <string>

namespace game {

// The game's analytics events, which go to the engine log. Writing one never throws: a failed
// write is reported as "Analytic Error" once, and the caller goes on.
class AnalyticLog {
 public:
  static void Write(const std::string& message);
};

}  // namespace game
