#pragma once

#include <string>

#include "platform/core/IUrlLauncher.h"

namespace backends {

// Spawns "PROGRAM URL" (xdg-open by default) with an argument vector, never through a shell.
// Launch returns at once: the game never waits for the opener (it may take seconds to hand the
// address to a browser), and a thread of its own reaps it when it ends.
class SystemUrlLauncher : public engine::IUrlLauncher {
 public:
  explicit SystemUrlLauncher(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool Launch(const std::string& url) override;

 private:
  std::string program_;
};

}  // namespace backends
