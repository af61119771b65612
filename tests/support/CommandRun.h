#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testsupport {

// What a command run through the shell gave back.
struct CommandOutcome {
  int code = -1;  // exit code; -1 when it did not start or did not exit normally
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs `command` through the shell with no standard input; standard error goes through `errFile`.
inline CommandOutcome RunCommand(const std::string& command, const std::filesystem::path& errFile) {
  CommandOutcome outcome;
  FILE* pipe = popen((command + " 2>" + errFile.string() + " </dev/null").c_str(), "r");
  if (!pipe) return outcome;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) outcome.out.append(buffer, n);
  int status = pclose(pipe);
  outcome.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  outcome.err = ReadFile(errFile);
  return outcome;
}

}  // namespace testsupport
