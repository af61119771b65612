#pragma once

#include <string>

namespace engine {

// Why a content file does not load, and where.
struct ContentError {
  std::string file;     // relative to the content folder, e.g. "scenes/GamePlay.json"
  std::string pointer;  // JSON pointer into that file (RFC 6901); "" for the whole document
  std::string message;

  bool empty() const { return message.empty(); }
  // "FILE:POINTER: MESSAGE"; the message alone for a failure of no file (a scene built by code)
  std::string Text() const { return file.empty() && pointer.empty() ? message : file + ":" + pointer + ": " + message; }
};

}  // namespace engine
