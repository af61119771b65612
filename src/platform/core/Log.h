#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The engine log. Every line reaches each sink as it is written; the headless runner's sink prints
// "log: TEXT", "warning: TEXT" or "error: TEXT" on standard output.
// Process-wide, main thread only, like the rest of the engine.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Returns an id for RemoveSink. Sinks added while a line is written see the next line.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);

  // "log", "warning" or "error": the prefix the runner prints.
  static const char* LevelName(LogLevel level);
  // The line as the runner prints it, without the newline.
  static std::string Format(LogLevel level, std::string_view text);

 private:
  struct Entry {
    int id;
    Sink sink;
  };
  static std::vector<Entry>& Sinks();
};

// Collects log lines while alive; tests read them back.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& Lines() const { return lines_; }  // formatted as Log::Format
  bool Contains(std::string_view needle) const;
  int Count(std::string_view needle) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<std::string> lines_;
};

}  // namespace engine
