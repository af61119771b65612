#pragma once

#include <iosfwd>
#include <memory>

#include "app/desktop/DesktopOptions.h"
#include "app/desktop/FrameTimes.h"
#include "app/desktop/SceneInspector.h"
#include "app/runner/GameSession.h"
#include "backends/ads/AdScreen.h"
#include "backends/audio/DeferredAudioOutput.h"
#include "backends/os/SystemUrlLauncher.h"
#include "platform/input/DesktopControls.h"

union SDL_Event;

namespace engine {
class ContentWatcher;
}
namespace engine::render {
class SceneRenderer;
}
namespace runner {
class ContentReload;
}
namespace backends {
class GlRenderer;
class SdlMixerOutput;
class ImGuiLayer;
class SdlInput;
class SdlWindow;
}  // namespace backends

namespace desktop {

// A whole run of the player with these options, internal errors caught and reported on `err`;
// returns the exit code. The desktop's main and the phone's SDL_main both end here.
int RunDesktopGame(const DesktopOptions& options, std::ostream& out, std::ostream& err);

// Exit codes beyond the runner's: the window could not open (no display, no OpenGL 3.3).
constexpr int kExitNoDisplay = 3;

// The game in a window: the headless runner's wiring (registry, preferences, engine, content,
// frame systems) plus an SDL window, the OpenGL renderer and SDL input, and a frame loop in real
// time paced by Application::targetFrameRate. Failures are one line on `err`,
// "checkpoint-desktop: MESSAGE".
class DesktopGame {
 public:
  DesktopGame(DesktopOptions options, std::ostream& out, std::ostream& err);
  ~DesktopGame();
  DesktopGame(const DesktopGame&) = delete;
  DesktopGame& operator=(const DesktopGame&) = delete;

  // Loads the content and the start scene, opens the window, then runs frames until the window
  // closes, the game quits, or the options' frame count is reached. Returns an exit code.
  int Run();

 private:
  int Fail(int code, const std::string& message);
  int Open();
  int Loop();
  // The developer panels, inside an ImGui frame: the player's own and the game's GUI pass.
  void DeveloperPanels();
  // True when the ad screen takes the event (a press while an ad shows or on a banner, Escape).
  bool AdScreenTakes(const SDL_Event& event);
  // True when the scene inspector takes the event (a click in the 3D view while picking).
  bool InspectorTakes(const SDL_Event& event);
  // A few times a second: changed content files build the running scene again.
  void PollContent(double now);
  // The --inspect and --inspect-edit options, after the first frame.
  void ApplyInspectOptions();

  DesktopOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  // Sound outlives the game, whose teardown still stops voices.
  std::unique_ptr<backends::SdlMixerOutput> mixer_;
  backends::DeferredAudioOutput audio_;
  backends::AdScreen adScreen_;              // the ad networks' presenter: outlives them
  backends::SystemUrlLauncher urlLauncher_;  // outlives the game's engine
  runner::GameSession game_;
  FrameTimes frameTimes_;
  // Destroyed before the game's engine, in this reverse order; the renderer before its window.
  std::unique_ptr<backends::SdlWindow> window_;
  std::unique_ptr<backends::GlRenderer> renderer_;
  std::unique_ptr<engine::render::SceneRenderer> sceneRenderer_;
  std::unique_ptr<backends::SdlInput> sdlInput_;
  engine::input::DesktopControls desktopControls_;
  std::unique_ptr<backends::ImGuiLayer> gui_;  // null when ImGui does not start
  std::unique_ptr<SceneInspector> inspector_;
  std::unique_ptr<engine::ContentWatcher> watcher_;  // null without hot reload
  std::unique_ptr<runner::ContentReload> reload_;
  std::string contentError_;    // the last reload's error, shown until a reload succeeds
  double nextContentPoll_ = 0;  // seconds of the loop's clock
  double lastFrameSeconds_ = 0;
};

}  // namespace desktop
