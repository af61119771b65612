/*
 * Runs the game in a window: the session starts first, then the window, renderer, input, sound and
 * panels are opened around its engine, and a loop steps and shows frames until the game quits or
 * the frame limit is reached. Each pass handles events, passes the current sizes on, steps the
 * engine, lays the ad screen and the developer panels over the picture, swaps, and sleeps out the
 * rest of the frame. Events are offered to the panels, the ad screen and the inspector before the
 * game. Failures travel as exit codes, which Run() hands to its caller.
 */
#include "app/desktop/DesktopGame.h"

#include <chrono>
#include <ostream>
#include <thread>

#include <SDL.h>
#include <imgui.h>

#include "app/runner/ContentReload.h"
#include "app/runner/ExitCode.h"
#include "backends/audio/SdlMixerOutput.h"
#include "backends/gl/FontAtlas.h"
#include "backends/gl/GlRenderer.h"
#include "backends/gl/PngFile.h"
#include "backends/gui/ImGuiImmediateGui.h"
#include "backends/gui/ImGuiLayer.h"
#include "backends/sdl/SdlInput.h"
#include "backends/sdl/SdlWindow.h"
#include "platform/ads/AdNetworks.h"
#include "platform/content/ContentWatcher.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/gui/GuiPass.h"
#include "platform/input/Input.h"
#include "platform/render/SceneRenderer.h"

namespace desktop {

namespace {

using Clock = std::chrono::steady_clock;

runner::SessionOptions GameOptions(const DesktopOptions& o) {
  runner::SessionOptions h;
  h.programName = "checkpoint-desktop";
  h.contentFolder = o.contentFolder;
  h.scene = o.scene;
  h.prefsPath = o.prefsPath;
  h.mobile = o.mobile;
  h.screenSize = {static_cast<float>(o.width), static_cast<float>(o.height)};  // the window replaces it each frame
  return h;
}

// Frames per second when the game sets no target (-1, the platform default).
constexpr int kDefaultFrameRate = 60;
// Seconds between two looks at the content folder's files.
constexpr double kContentPollSeconds = 0.5;

// A frame never counts for more than this, so a stall (a debugger, a dragged window) does not
// become one huge step.
constexpr double kLongestFrame = 0.25;

}  // namespace

// The outermost catch: an exception from building or running the game becomes a message and
// kExitFailed instead of ending the process.
int RunDesktopGame(const DesktopOptions& options, std::ostream& out, std::ostream& err) {
  try {
    DesktopGame game(options, out, err);
    return game.Run();
  } catch (const std::exception& e) {
    err << "checkpoint-desktop: internal error: " << e.what() << std::endl;
  } catch (...) {
    err << "checkpoint-desktop: internal error" << std::endl;
  }
  return runner::kExitFailed;
}

// game_ is built from options_, not from the parameter, which has been moved from by then.
// options_ must therefore stay declared before game_ in the class.
DesktopGame::DesktopGame(DesktopOptions options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err), game_(GameOptions(options_), out, err) {
  // The session gets its audio output before any mixer exists. Open() attaches the mixer later, or
  // leaves it out when sound does not start.
  game_.SetAudioOutput(&audio_);
  game_.SetUrlLauncher(&urlLauncher_);
}

DesktopGame::~DesktopGame() = default;

// Flushes out first so that earlier output appears before the error, and returns the code so that
// callers can report and leave in one statement.
int DesktopGame::Fail(int code, const std::string& message) {
  out_.flush();
  err_ << "checkpoint-desktop: " << message << std::endl;
  return code;
}

int DesktopGame::Run() {
  // Start() must come before Open(), which uses the session's engine and input. A failure in any
  // of the steps before the loop returns at once, without the final save.
  if (int code = game_.Start(); code != runner::kExitOk) return code;
  if (int code = Open(); code != runner::kExitOk) return code;
  // A script steps its frames undrawn; the window then goes on from where it left the game.
  if (!options_.scriptPath.empty())
    if (int code = game_.RunScriptFile(options_.scriptPath); code != runner::kExitOk) return code;
  return game_.FinalSave(Loop());
}

// Only a missing window or renderer ends the start. Font, sound and panels are optional: their
// absence is logged and the game goes on, so later code tests gui_ before using it.
int DesktopGame::Open() {
  std::string error;
  backends::SdlWindow::Options windowOptions;
  windowOptions.size = {options_.width, options_.height};
  windowOptions.fullscreen = options_.fullscreen;
  windowOptions.gles = options_.gles;
  if (options_.mobile) {
    // Fingers only, as on a phone: the mouse arrives as one finger, and fingers make no mouse.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  }
  window_ = backends::SdlWindow::Open(windowOptions, error);
  if (!window_) return Fail(kExitNoDisplay, error);
  if (options_.mobile) SDL_ShowCursor(SDL_DISABLE);

  const std::string bundled = backends::FontAtlas::FindDefaultFont();
  std::unique_ptr<backends::FontAtlas> font;
  // The assignment inside the condition leaves font null when loading fails, and that is what
  // sends the code on to the bundled font below.
  if (!options_.fontPath.empty() && !(font = backends::FontAtlas::Load(options_.fontPath, error))) {
    // A damaged font is not worth stopping the game for: the labels use the bundled one.
    engine::Log::Warning(error + (bundled.empty() ? "; no bundled font either" : "; using " + bundled));
  }
  if (!font && !bundled.empty() && !(font = backends::FontAtlas::Load(bundled, error))) engine::Log::Warning(error);
  // Speaks only when no font was asked for; a failed --font has already logged that there is no
  // bundled one.
  if (!font && bundled.empty() && options_.fontPath.empty())
    engine::Log::Warning("no font found (install fonts-dejavu-core or pass --font)");

  // Created after the window, which brings the OpenGL context. font may still be null here.
  renderer_ =
      backends::GlRenderer::Create(std::filesystem::path(options_.contentFolder) / "textures", std::move(font), error);
  if (!renderer_) return Fail(kExitNoDisplay, "the renderer does not start: " + error);

  engine::Engine& engine = *game_.engine();
  sceneRenderer_ = std::make_unique<engine::render::SceneRenderer>(engine, *renderer_);
  sdlInput_ = std::make_unique<backends::SdlInput>(engine, *game_.input());
  sdlInput_->SetPhone(options_.mobile);
  if (engine::ads::AdNetworks* ads = engine::ads::AdNetworks::For(engine)) ads->SetPresenter(&adScreen_);
  mixer_ = backends::SdlMixerOutput::Open(error);
  if (mixer_) audio_.Attach(mixer_.get());
  else
    engine::Log::Warning("no sound: " + error);

  gui_ = backends::ImGuiLayer::Create(*window_, error);
  // Asking for an object with --inspect shows the panels too, even without --panels.
  if (!gui_) engine::Log::Warning("no developer panels: " + error);
  else
    gui_->SetVisible(options_.showPanels || !options_.inspectPath.empty());
  inspector_ = std::make_unique<SceneInspector>(engine, game_.runLog());
  // watcher_ and reload_ are made together or not at all, so PollContent() need only test the
  // first.
  if (options_.hotReload && game_.library() && game_.systems()) {
    watcher_ = std::make_unique<engine::ContentWatcher>(options_.contentFolder);
    reload_ = std::make_unique<runner::ContentReload>(engine, *game_.library(), *game_.systems());
  }
  engine::Log::Info("desktop player: " + window_->glDescription());
  return runner::kExitOk;
}

int DesktopGame::Loop() {
  engine::Engine& engine = *game_.engine();
  const Clock::time_point start = Clock::now();
  Clock::time_point last = start;
  // frame counts the frames that were stepped. Passes spent in the background skip the increment
  // at the end, so they use up none of the --frames limit.
  for (int frame = 0;;) {
    const Clock::time_point frameStart = Clock::now();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      // The first taker ends an event's way: panels, then ad screen, then inspector. Only what all
      // three leave reaches the game's input.
      if (gui_ && gui_->Handle(event)) continue;
      if (AdScreenTakes(event)) continue;
      if (InspectorTakes(event)) continue;
      sdlInput_->Handle(event, window_->windowSize(), window_->drawableSize());
    }
    if (sdlInput_->TakeLowMemorySignal()) renderer_->DropCaches();
    if (sdlInput_->quitRequested()) engine.application().Quit();  // saves the preferences
    if (engine.application().quitRequested()) break;
    if (engine.inBackground()) {
      // A phone runs no frames in the background, and draws nothing: wait for the way back.
      SDL_WaitEventTimeout(nullptr, 100);
      // Moving the clock on keeps the time spent in the background out of the next step.
      last = Clock::now();
      continue;
    }
    // Application::sleepTimeout: a game that asks for no sleep keeps the screen saver away.
    const bool awake = engine.application().sleepTimeout == engine::Application::kNeverSleep;
    // The two sides are equal just when SDL's state is the wrong one: awake with the saver
    // enabled, or not awake with it disabled. SDL is thus called only on a change.
    if (awake == (SDL_IsScreenSaverEnabled() == SDL_TRUE)) {
      if (awake) SDL_DisableScreenSaver();
      else
        SDL_EnableScreenSaver();
    }

    // A window can report a size of zero, so each side is held to at least one pixel before it is
    // used as a viewport or screen size.
    const glm::ivec2 pixels = glm::max(window_->drawableSize(), glm::ivec2(1));
    renderer_->SetViewport(pixels);
    sceneRenderer_->SetScreenSize(glm::vec2(pixels));
    game_.input()->SetScreenSize(glm::vec2(pixels));
    desktopControls_.Apply(engine, *game_.input());  // keys and mouse drags onto the touch controls' names
    engine.application().screenSize = glm::vec2(pixels);
    const DesktopOptions::Insets& insets = options_.safeArea;
    if (insets.top || insets.right || insets.bottom || insets.left) {
      // The area is measured from the bottom left. On 1080 x 2340 pixels with insets 90,0,40,0 it
      // runs from (0, 40) to (1080, 2250). Insets larger than the window still leave one pixel
      // each way.
      engine.application().safeAreaMin = glm::vec2(insets.left, insets.bottom);
      engine.application().safeAreaMax =
          glm::max(glm::vec2(pixels) - glm::vec2(insets.right, insets.top), engine.application().safeAreaMin + 1.0f);
    }
    // The cap applies to measured time only; a fixed --frame-time replaces the result whole.
    double seconds = std::min(std::chrono::duration<double>(frameStart - last).count(), kLongestFrame);
    if (options_.frameTime > 0) seconds = options_.frameTime;
    last = frameStart;
    // On the first frame hardly any time has passed since the clock was read, so it counts as 1/60
    // s unless --frame-time is set. The floor of 1e-6 keeps every later step above zero.
    engine.Step(
        static_cast<float>(frame == 0 && options_.frameTime <= 0 ? 1.0 / kDefaultFrameRate : std::max(seconds, 1e-6)));
    // Closes the input frame only after the step, so the game has seen what this pass's events
    // brought.
    game_.input()->EndFrame();
    // The ad screen runs on the loop's own seconds, so the game's time scale does not slow it
    // down.
    adScreen_.Update(seconds);
    if (adScreen_.showing() || adScreen_.bannerCount() > 0) {
      renderer_->BeginOverlay();
      adScreen_.Draw(*renderer_, glm::vec2(window_->drawableSize()));
      renderer_->EndFrame();
    }
    // The pass numbered 1 is the second, so the objects have been through a whole frame before one
    // is selected or edited.
    if (frame == 1) ApplyInspectOptions();
    PollContent(std::chrono::duration<double>(frameStart - start).count());
    // The error window stands outside the visible() test and so appears even while the panels are
    // hidden. The last argument tells the layer that there is an error to show.
    if (gui_)
      gui_->Draw(
          [this] {
            if (gui_->visible()) DeveloperPanels();
            if (!contentError_.empty()) {
              ImGui::SetNextWindowPos(ImVec2(10, 10), ImGuiCond_Always);
              ImGui::Begin("Content error", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
              ImGui::TextColored(ImVec4(1.0f, 0.45f, 0.4f, 1.0f), "%s", contentError_.c_str());
              ImGui::TextUnformatted("The running scene goes on; fix the file and it reloads.");
              ImGui::End();
            }
          },
          !contentError_.empty());

    // frame starts at 0, so with --frames 3 the pass numbered 2 is the last. A limit of 0 means
    // none.
    const bool lastFrame = options_.frames > 0 && frame + 1 >= options_.frames;
    // Read before the swap, since the back buffer's contents are undefined after it. The ad
    // overlay and the panels have been drawn by now and are in the picture.
    if (lastFrame && !options_.screenshotPath.empty()) {
      std::vector<std::uint8_t> rgba;
      renderer_->ReadPixels(rgba);
      std::string error;
      if (!backends::WritePng(options_.screenshotPath, rgba, pixels.x, pixels.y, error))
        return Fail(runner::kExitBadInput, "screenshot: " + error);
      out_ << "screenshot: " << options_.screenshotPath << " (" << pixels.x << "x" << pixels.y << ")" << std::endl;
    }
    window_->Swap();
    // Includes the swap but not the sleep below, so the statistics show work and not the frame
    // rate.
    lastFrameSeconds_ = std::chrono::duration<double>(Clock::now() - frameStart).count();
    frameTimes_.Add(lastFrameSeconds_);
    if (lastFrame) break;
    ++frame;

    const int target =
        engine.application().targetFrameRate > 0 ? engine.application().targetFrameRate : kDefaultFrameRate;
    // The wait counts from the start of the frame: at 60 frames per second, 5 ms of work leave
    // about 11.7 ms of sleep. A frame that is already late does not sleep.
    std::this_thread::sleep_until(
        frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / target)));
  }
  if (options_.printFrameTimes) {
    out_ << frameTimes_.Summary() << std::endl;
    const backends::GlRenderer::FrameStats& s = renderer_->stats();
    // The draw count includes the culled ones, so 500 draws with 120 culled print as 380 of 500.
    out_ << "the last frame drew " << s.draws - s.culled << " of " << s.draws << " world draws (" << s.culled
         << " out of view), and " << s.shadowDraws << " shadow draws (" << s.shadowCulled << " outside the shadow box)"
         << std::endl;
  }
  return runner::kExitOk;
}

// Called from inside the layer's Draw(), because ImGui windows may only be made while an ImGui
// frame is open.
void DesktopGame::DeveloperPanels() {
  engine::Engine& engine = *game_.engine();
  // Top centre, which the HUD keeps free: the cash label and the tallies are top left, the clock
  // and the pause button top right.
  ImGui::SetNextWindowPos(ImVec2(ImGui::GetIO().DisplaySize.x * 0.5f, 10), ImGuiCond_FirstUseEver, ImVec2(0.5f, 0.0f));
  ImGui::Begin("Developer", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
  ImGui::Text("scene %s, frame %lld", engine.activeScene().name().c_str(),
              static_cast<long long>(engine.time().frameCount));
  ImGui::Text("%.1f fps, %.2f ms of work per frame", ImGui::GetIO().Framerate, lastFrameSeconds_ * 1e3);
  // The slider works on a copy that is written back only when it is moved, so a time scale set by
  // the game is left alone otherwise.
  float scale = engine.time().timeScale;
  if (ImGui::SliderFloat("time scale", &scale, 0.0f, 4.0f)) engine.time().timeScale = scale;
  ImGui::TextUnformatted("F1 or ` hides these panels");
  ImGui::End();

  backends::ImGuiImmediateGui gui;
  engine::gui::RunGuiPass(engine, gui);
  inspector_->Draw();
}

void DesktopGame::ApplyInspectOptions() {
  // The order of the tests matters: Select() runs whenever a path was given, even if there is no
  // edit to make, and an edit is tried only on an object that was found.
  if (options_.inspectPath.empty() || !inspector_->Select(options_.inspectPath) || options_.inspectEdit.empty()) return;
  // Splits at the first equals sign, so the value may contain more of them: Rigidbody.mass=900
  // becomes the field Rigidbody.mass and the value 900.
  std::size_t equals = options_.inspectEdit.find('=');
  if (equals == std::string::npos) {
    engine::Log::Warning("inspector: --inspect-edit takes Class.field=VALUE, not '" + options_.inspectEdit + "'");
    return;
  }
  inspector_->Edit(options_.inspectEdit.substr(0, equals), options_.inspectEdit.substr(equals + 1));
}

// now is in seconds since the loop began. Looks are spaced by kContentPollSeconds so that the
// files are not examined on every frame.
void DesktopGame::PollContent(double now) {
  if (!watcher_ || now < nextContentPoll_) return;
  nextContentPoll_ = now + kContentPollSeconds;
  std::vector<std::string> changed = watcher_->Poll();
  if (changed.empty()) return;
  runner::ContentReload::Result result = reload_->Apply(changed);
  // A result with neither a reload nor an error leaves the message as it was, so an earlier error
  // stays on screen until a reload succeeds.
  if (result.reloaded) contentError_.clear();
  else if (!result.error.empty())
    contentError_ = result.error;
}

// Takes left clicks only while the panels are visible, and skips mouse events that SDL makes from
// touches. A click for which Pick() returns false goes on to the game.
bool DesktopGame::InspectorTakes(const SDL_Event& event) {
  if (!gui_ || !gui_->visible() || event.type != SDL_MOUSEBUTTONDOWN || event.button.button != SDL_BUTTON_LEFT ||
      event.button.which == SDL_TOUCH_MOUSEID)
    return false;
  const glm::vec2 pixels(window_->drawableSize());
  // SDL gives the click in window points, while picking works in drawable pixels; the two differ
  // on high-density screens.
  glm::vec2 point =
      backends::SdlInput::ToScreen({event.button.x, event.button.y}, window_->windowSize(), window_->drawableSize());
  return inspector_->Pick(point, pixels);
}

// Returns true when the event belongs to the ad screen and must go no further.
bool DesktopGame::AdScreenTakes(const SDL_Event& event) {
  const glm::vec2 pixels(window_->drawableSize());
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      // As a phone the mouse arrives as a finger too: the finger is the press.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || options_.mobile) break;
      return adScreen_.Press(backends::SdlInput::ToScreen({event.button.x, event.button.y}, window_->windowSize(),
                                                          window_->drawableSize()),
                             pixels);
    case SDL_FINGERDOWN:
      // SDL gives fingers as fractions from the top left, so they are scaled and the height is
      // turned over: (0.5, 0.25) on 1080 x 2340 becomes (540, 1755).
      return adScreen_.Press({event.tfinger.x * pixels.x, (1.0f - event.tfinger.y) * pixels.y}, pixels);
    case SDL_KEYDOWN:
      // SDLK_AC_BACK is Android's Back button, treated here like Escape. Other keys pass through
      // even while an ad is showing.
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) return adScreen_.Back();
      break;
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION: return adScreen_.showing();  // nothing under a full-screen ad sees the pointer
    default: break;
  }
  return false;
}

}  // namespace desktop
