#pragma once

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/runner/ScenePathResolver.h"
#include "app/runner/ScriptCommand.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/input/DesktopControls.h"

namespace engine {
namespace input {
class Input;
}
class Component;
class Engine;
class SceneObject;
}  // namespace engine

namespace runner {

// Runs a script against an engine, one command at a time between frames.
//
// Output lines of its own go to `out`; a failure goes to `err` as "SCRIPT:LINE: MESSAGE" and ends
// the run. The whole script is parsed first: a script with a bad line runs no command at all.
class ScriptRunner {
 public:
  // `engine` (with its registry) and the streams must outlive the runner. `frameSeconds` > 0 is
  // the unscaled length of one stepped frame. Log lines count for `expect log` from here on.
  // `input`, when given, is what the key and pointer commands press; its frame flags end after
  // every stepped frame.
  // `runLog`, when given, holds the lines of the whole run (start-up included) and is what the log
  // checks read; it must outlive the runner. Without it they read the lines written since here.
  ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err, float frameSeconds,
               engine::input::Input* input = nullptr, const engine::LogCapture* runLog = nullptr);

  // kExitOk when every command ran, kExitFailed at the first failed command or expect, or when
  // the script does not parse. `scriptName` names the script in failure lines.
  int Run(std::string_view scriptName, std::string_view text);

  // Frames `wait SECONDS` steps: the whole frames that cover SECONDS.
  static long long FramesFor(double seconds, double frameSeconds);

 private:
  bool Execute(const ScriptCommand& command, std::string& error);
  bool ExecuteCall(const ScriptCommand& command, std::string& error);
  bool ExecuteSet(const ScriptCommand& command, std::string& error);
  bool ExecuteExpectField(const ScriptCommand& command, std::string& error);
  bool ExecutePointer(const ScriptCommand& command, std::string& error);
  bool ExecuteTouch(const ScriptCommand& command, std::string& error);
  bool ExecuteFinger(engine::SceneObject& object, const ScriptCommand& command, std::string& error);
  bool ExecuteLoad(const ScriptCommand& command, std::string& error);
  bool ExecuteAds(const ScriptCommand& command, std::string& error);
  bool ExecuteGui(const ScriptCommand& command, std::string& error);
  bool ExecuteTransform(const ScriptCommand& command, std::string& error);
  bool ExecuteExpectPref(const ScriptCommand& command, std::string& error);
  bool ExecuteExpectLog(const ScriptCommand& command, std::string& error);
  // A pointer event as a finger gives it; the number of handlers that took it.
  int DeliverPointer(engine::SceneObject& object, const std::string& verb);
  const std::vector<std::string>& LogLines() const { return runLog_ ? runLog_->Lines() : log_.Lines(); }
  void StepFrames(long long frames);
  // The object at the command's path and its component of the command's class.
  engine::SceneObject* FindObject(const std::string& path, std::string& error) const;
  engine::Component* FindComponent(const ScriptCommand& command, std::string& error) const;
  void Print(const std::string& line);

  engine::Engine& engine_;
  engine::input::Input* input_;
  std::ostream& out_;
  std::ostream& err_;
  float frameSeconds_;
  ScenePathResolver resolver_;
  engine::LogCapture log_;
  const engine::LogCapture* runLog_;
  engine::input::DesktopControls desktop_;  // keys pressed by `key` feed the named axes, as on a desktop
  struct Press {
    int finger;
    engine::Handle<engine::SceneObject> widget;  // the widget the finger went down on
  };
  std::vector<Press> presses_;
};

}  // namespace runner
