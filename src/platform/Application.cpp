/*
 * Implements settings access, the quit request and the opening of links. OpenURL passes an address
 * through IsOpenableUrl before the launcher sees it, and SystemUrlLauncher runs the desktop opener
 * as a child process and waits for its result.
 */
#include "platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

extern char** environ;

namespace engine {

bool SystemUrlLauncher::Launch(const std::string& url) {
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
  // The opener forks off the browser and returns at once; reap it so it leaves no zombie.
  int status = 0;
  waitpid(pid, &status, 0);
  // An opener that was killed by a signal, or that exited with a nonzero code, counts as a
  // failure.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

const nlohmann::json& Application::settings() const {
  // Static, so the returned reference stays valid when no settings have been set.
  static const nlohmann::json empty = nlohmann::json::object();
  return settings_ ? *settings_ : empty;
}

void Application::SetSettings(const nlohmann::json& settings) {
  // Keeps its own copy and drops the previous one, so a reference taken from settings() must not
  // be held across this call.
  settings_ = std::make_shared<const nlohmann::json>(settings);
  if (auto it = settings.find("identifier"); it != settings.end() && it->is_string())
    identifier = it->get<std::string>();
}

void Application::Quit() {
  if (quitRequested_) return;
  // Set before the callback, so that a Quit from inside onQuit returns at once instead of
  // recursing.
  quitRequested_ = true;
  if (onQuit) onQuit();
}

bool Application::IsOpenableUrl(std::string_view url) {
  auto colon = url.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  std::string scheme(url.substr(0, colon));
  // Lower-casing lets "HTTPS:" match as well; only the scheme copy changes, not the address.
  std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
  bool allowed = scheme == "http" || scheme == "https" || scheme == "market" || scheme == "itms-apps";
  if (!allowed) return false;
  // A bare scheme such as "https:" names nothing to open.
  if (url.size() == colon + 1) return false;
  // Control characters and spaces never belong in an address handed to another program.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

bool Application::OpenURL(std::string_view url) {
  if (!IsOpenableUrl(url)) {
    Log::Warning("OpenURL refused: '" + std::string(url) + "' is not an http, https, market or itms-apps address");
    return false;
  }
  if (!launcher_) {
    Log::Info("OpenURL " + std::string(url));
    return true;
  }
  if (!launcher_->Launch(std::string(url))) {
    Log::Warning("OpenURL failed to start the opener for " + std::string(url));
    return false;
  }
  return true;
}

}  // namespace engine
