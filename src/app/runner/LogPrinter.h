#pragma once

#include <iosfwd>

namespace runner {

// While alive, prints every engine log line to `out` as it is written, formatted by
// engine::Log::Format ("log: TEXT", "warning: TEXT", "error: TEXT"), one line each, flushed.
class LogPrinter {
 public:
  explicit LogPrinter(std::ostream& out);  // `out` must outlive the printer
  ~LogPrinter();
  LogPrinter(const LogPrinter&) = delete;
  LogPrinter& operator=(const LogPrinter&) = delete;

 private:
  int sinkId_;
};

}  // namespace runner
