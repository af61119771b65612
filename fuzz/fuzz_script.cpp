// A headless-runner script, parsed and checked against the game's classes.
#include <string_view>
#include <vector>

#include "FuzzContent.h"
#include "app/runner/ScriptParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<runner::ScriptCommand> commands;
  std::vector<runner::ScriptParser::Error> errors;
  runner::ScriptParser(fuzz::Registry())
      .Parse(std::string_view(reinterpret_cast<const char*>(data), size), commands, errors);
  return 0;
}
