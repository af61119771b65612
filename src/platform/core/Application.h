#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json_fwd.hpp>

#include "platform/core/IUrlLauncher.h"

namespace engine {

enum class NetworkReachability { NotReachable, ReachableViaCarrier, ReachableViaLocalArea };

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
  // Returns whether the address was handed to the launcher (or, without one, logged).
  bool OpenUrl(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);

  // Not owned; the front end's launcher must outlive the engine. nullptr: addresses are only logged.
  void SetUrlLauncher(IUrlLauncher* launcher) { launcher_ = launcher; }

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
  IUrlLauncher* launcher_ = nullptr;
  std::shared_ptr<const nlohmann::json> settings_;
};

}  // namespace engine
