#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace testsupport {

// A path under the temporary folder that belongs to this test process alone: checkouts and build
// folders run the same tests side by side, and a fixed name would let one run clear or read
// another's files.
inline std::filesystem::path RunPath(const std::string& name) {
  return std::filesystem::path(::testing::TempDir()) / (name + "_" + std::to_string(::getpid()));
}

// RunPath(name) as a fresh, empty folder.
inline std::filesystem::path FreshRunFolder(const std::string& name) {
  std::filesystem::path dir = RunPath(name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace testsupport
