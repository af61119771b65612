#pragma once

#include <string>
#include <vector>

namespace engine {

// Hands an address to the platform's URL opener. Application::OpenUrl checks the address first;
// the front end supplies the launcher (the desktop player starts the system opener), and without
// one the address is only logged.
class IUrlLauncher {
 public:
  virtual ~IUrlLauncher() = default;
  // Starts the opener and returns at once; false only when it cannot be started.
  virtual bool Launch(const std::string& url) = 0;
};

// Keeps the addresses it is given, for tests.
class RecordingUrlLauncher : public IUrlLauncher {
 public:
  bool Launch(const std::string& url) override {
    opened.push_back(url);
    return !failing;
  }
  std::vector<std::string> opened;
  bool failing = false;  // true: every launch fails, as on a system without an opener
};

}  // namespace engine
