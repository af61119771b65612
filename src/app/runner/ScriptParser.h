#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/runner/ScriptCommand.h"

namespace engine {
class ComponentRegistry;
}

namespace runner {

class ScriptLine;

// Turns script text into commands, checking everything that does not depend on the running scene:
// command names, argument counts, numbers, classes, fields, operations and argument kinds.
class ScriptParser {
 public:
  // The longest `wait`: a day of play, far more than any script needs, and a frame count that no
  // frame time can overflow.
  static constexpr double kMaxWaitSeconds = 86400;

  struct Error {
    int line = 0;
    std::string message;
  };

  // `registry` must outlive the parser and the commands it makes.
  explicit ScriptParser(const engine::ComponentRegistry& registry) : registry_(registry) {}

  // Every command of `text`, or false with one error per bad line (and no commands).
  bool Parse(std::string_view text, std::vector<ScriptCommand>& commands, std::vector<Error>& errors) const;

 private:
  // One line into `out`: usually one command; a one-line repeat becomes its block of three.
  bool ParseInto(const ScriptLine& words, int line, std::vector<ScriptCommand>& out, std::string& error) const;
  bool ParseLine(const ScriptLine& words, ScriptCommand& command, std::string& error) const;
  // Pairs each repeat with its end; an unpaired one is an error on its line.
  static void LinkBlocks(std::vector<ScriptCommand>& commands, std::vector<Error>& errors);
  bool ParseCall(const ScriptLine& words, ScriptCommand& command, std::string& error) const;
  bool ParseExpect(const ScriptLine& words, ScriptCommand& command, std::string& error) const;
  bool ParsePref(const ScriptLine& words, ScriptCommand& command, std::string& error) const;
  bool ParseAds(const ScriptLine& words, ScriptCommand& command, std::string& error) const;
  bool ParseGui(const ScriptLine& words, ScriptCommand& command, std::string& error) const;
  // "Class.member" into its class; the member name goes to `member`.
  bool ParseMember(const std::string& text, ScriptCommand& command, std::string& member, std::string& error) const;
  bool ParseField(const std::string& text, ScriptCommand& command, std::string& error) const;

  const engine::ComponentRegistry& registry_;
};

}  // namespace runner
