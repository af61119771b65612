/*
 * Passes each log line to the registered sinks in the order they were added. LogCapture is itself
 * such a sink: it registers on construction, stores formatted lines and unregisters by id on
 * destruction.
 */
#include "platform/core/Log.h"

#include <algorithm>

namespace engine {

std::vector<Log::Entry>& Log::Sinks() {
  // Built on first use, so static initialisers elsewhere can add sinks.
  static std::vector<Entry> sinks;
  return sinks;
}

void Log::Write(LogLevel level, std::string_view text) {
  // Copy so that a sink may add or remove sinks while a line is delivered.
  auto sinks = Sinks();
  // A sink removed during this loop still gets the current line, because the copy holds it.
  for (auto& entry : sinks) entry.sink(level, text);
}

int Log::AddSink(Sink sink) {
  static int nextId = 1;
  int id = nextId++;
  Sinks().push_back({id, std::move(sink)});
  return id;
}

void Log::RemoveSink(int id) {
  auto& sinks = Sinks();
  sinks.erase(std::remove_if(sinks.begin(), sinks.end(), [id](const Entry& e) { return e.id == id; }), sinks.end());
}

const char* Log::LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "log";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "log";
}

std::string Log::Format(LogLevel level, std::string_view text) {
  std::string line = LevelName(level);
  line += ": ";
  line += text;
  return line;
}

LogCapture::LogCapture() {
  // The sink holds this, so the capture must stay at one address until its destructor removes it.
  id_ = Log::AddSink([this](LogLevel level, std::string_view text) { lines_.push_back(Log::Format(level, text)); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view needle) const { return Count(needle) > 0; }

int LogCapture::Count(std::string_view needle) const {
  return static_cast<int>(std::count_if(
      lines_.begin(), lines_.end(), [&](const std::string& line) { return line.find(needle) != std::string::npos; }));
}

}  // namespace engine
