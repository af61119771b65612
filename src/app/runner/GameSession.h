#pragma once

#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

#include "app/runner/EngineSystems.h"
#include "app/runner/LogPrinter.h"
#include "app/runner/SessionOptions.h"
#include "platform/core/Application.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace engine {
class IAudioOutput;
class ContentLibrary;
class Engine;
class PreferenceStore;
class ISceneSource;
}  // namespace engine

namespace runner {

// One headless run: the registry with the engine's and the game's classes, the preference store,
// the engine, the scenes, and a script. Engine log lines print to `out` for the game's whole life.
//
// Start and Run return an ExitCode; a failure is one line on `err`, "checkpoint-headless: MESSAGE"
// for the run's own failures (the options' program name) and "SCRIPT:LINE: MESSAGE" for the
// script's. The desktop player starts its game through this class too and adds the window.
class GameSession {
 public:
  // The streams must outlive the game.
  GameSession(SessionOptions options, std::ostream& out, std::ostream& err);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  // Where the game's sound goes, for a front end that has a device; set before Start. `output`
  // must outlive the game. Without one nothing is heard.
  void SetAudioOutput(engine::IAudioOutput* output) { audioOutput_ = output; }
  // Before Start: where OpenUrl hands its addresses (not owned; it must outlive the game). Without
  // one they are only logged.
  void SetUrlLauncher(engine::IUrlLauncher* launcher) { urlLauncher_ = launcher; }

  // Classes added here before Start can be used by scenes and scripts.
  engine::ComponentRegistry& registry() { return registry_; }
  // After a successful Start; nullptr before.
  engine::Engine* engine() const { return engine_.get(); }
  // The engine's keyboard, mouse and touch state, after a successful Start; nullptr before.
  engine::input::Input* input() const { return input_.get(); }
  // The frame systems, after a successful Start; nullptr before.
  EngineSystems* systems() const { return systems_.get(); }
  // The content folder the game reads, when it started from one (not from a code-built source).
  const engine::ContentLibrary* library() const;
  // Every log line since the game was made, start-up included.
  const engine::LogCapture& runLog() const { return runLog_; }

  // Makes the store and the engine, applies the options and loads the chosen scene. Scenes come
  // from `source` (not owned; it must outlive the game) or, when it is null, from the content
  // folder. kExitBadInput for bad options, content that does not open, or a scene that does not load.
  int Start(engine::ISceneSource* source = nullptr);
  // After Start: `frames` frames of the options' frame time.
  void StepFrames(int frames);
  // After Start: runs script text; `name` names it in failure lines.
  int RunScript(std::string_view name, std::string_view text);
  // After Start: runs the script file; kExitBadInput when it cannot be read.
  int RunScriptFile(const std::string& path);

  // After Start: the autoplayer plays the level showing (or, with `campaign`, every level from
  // the first), one line per level on `out`. kExitOk when it ends completed, kExitFailed when a
  // level is failed (past its retries), kExitStuck when one gets stuck; kExitBadInput when the
  // scene has no activities or the level asked for is not one of them.
  int RunAutoplay();

  // The executable's whole run: Start, the options' frames, the script if one is named (or the
  // autoplayer), then FinalSave.
  int Run(engine::ISceneSource* source = nullptr);
  // After the run: saves the preferences. `code` when they are saved; kExitNotSaved with one line
  // on `err` when `code` is kExitOk and the save fails (the store has logged why).
  int FinalSave(int code);

  // The content JSON schema of the registry's classes, written to `path`; kExitBadInput when the
  // file cannot be written.
  int WriteSchema(const std::string& path);

 private:
  int Fail(const std::string& message);
  void StopEngine();

  SessionOptions options_;
  std::ostream& out_;
  std::ostream& err_;
  LogPrinter logPrinter_;      // declared before the engine: its teardown still logs
  engine::LogCapture runLog_;  // every line from the start of the run, for the scripts' log checks
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::PreferenceStore> prefs_;
  std::unique_ptr<engine::ISceneSource> ownSource_;
  std::unique_ptr<engine::Engine> engine_;
  std::unique_ptr<EngineSystems> systems_;  // after the engine: it goes first
  engine::IAudioOutput* audioOutput_ = nullptr;
  engine::IUrlLauncher* urlLauncher_ = nullptr;
  std::unique_ptr<engine::input::Input> input_;  // the keys and pointers scripts press
};

}  // namespace runner
