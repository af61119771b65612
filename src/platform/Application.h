#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

// Starts the platform's URL opener. The default one spawns "xdg-open URL" with an argument vector,
// never through a shell; tests and the headless runner record instead.
class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  virtual bool Launch(const std::string& url) = 0;
};

// Launch starts the opener and returns at once: the game never waits for it (an opener may take
// seconds to hand the address to a browser). A thread of its own reaps it when it ends. Launch
// returns false only when the program cannot be started.
class SystemUrlLauncher : public UrlLauncher {
 public:
  explicit SystemUrlLauncher(std::string program = "xdg-open") : program_(std::move(program)) {}
  bool Launch(const std::string& url) override;

 private:
  std::string program_;
};

class RecordingUrlLauncher : public UrlLauncher {
 public:
  bool Launch(const std::string& url) override {
    opened.push_back(url);
    return !failing;
  }
  std::vector<std::string> opened;
  bool failing = false;  // true: every launch fails, as on a system without an opener
};

// Application services of one engine: frame-rate target, platform facts, quit and URLs.
class Application {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSleep = -2;

  int targetFrameRate = -1;       // frames per second; -1 platform default
  bool isMobilePlatform = false;  // phone or tablet
  int sleepTimeout = kSystemSleep;
  NetworkReachability internetReachability = NetworkReachability::ReachableViaLocalArea;
  std::string identifier = "com.checkpoint.game";  // package identifier; content settings may replace it
  // The screen the game draws on, in pixels, and the part of it that no notch, rounded corner or
  // system bar covers (origin bottom-left; a safe area of zero size means the whole screen). The
  // front end sets them; canvases lay out from them.
  glm::vec2 screenSize{1920.0f, 1080.0f};
  glm::vec2 safeAreaMin{0.0f}, safeAreaMax{0.0f};

  void Quit();
  bool quitRequested() const { return quitRequested_; }

  // Opens http, https, market and itms-apps addresses; refuses anything else with a log line.
  // Returns whether the address was handed to the launcher.
  bool OpenURL(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);

  void SetUrlLauncher(UrlLauncher* launcher) { launcher_ = launcher; }

  // The game-wide settings of the content (ContentLibrary::settings()): build.json's "settings"
  // object, with each content/settings/NAME.json under "NAME". An empty object until the front end
  // sets them, which it does before the first scene loads.
  const nlohmann::json& settings() const;
  // Takes a string "identifier" of the settings as the package identifier.
  void SetSettings(const nlohmann::json& settings);
  // Called once when Quit is asked for (the engine saves preferences there).
  std::function<void()> onQuit;

 private:
  bool quitRequested_ = false;
  UrlLauncher* launcher_ = nullptr;
  std::shared_ptr<const nlohmann::json> settings_;
};

}  // namespace engine
