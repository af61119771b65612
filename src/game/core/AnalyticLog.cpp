/*
 * Writes analytics messages to the engine log and swallows whatever the logging throws.
 */
#include "game/core/AnalyticLog.h"

#include "platform/core/Log.h"

namespace game {

void AnalyticLog::Write(const std::string& message) {
  try {
    engine::Log::Info(message);
  } catch (...) {
    // The fallback line can throw as well, so it needs its own guard.
    try {
      engine::Log::Info("Analytic Error");
    } catch (...) {}
  }
}

}  // namespace game
