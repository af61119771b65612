/*
 * Ties a stream to the engine's log through a sink that refers to the stream until the destructor
 * removes it.
 */
#include "app/runner/LogPrinter.h"

#include <ostream>

#include "platform/core/Log.h"

namespace runner {

LogPrinter::LogPrinter(std::ostream& out) {
  sinkId_ = engine::Log::AddSink(
      [&out](engine::LogLevel level, std::string_view text) { out << engine::Log::Format(level, text) << std::endl; });
}

LogPrinter::~LogPrinter() { engine::Log::RemoveSink(sinkId_); }

}  // namespace runner
