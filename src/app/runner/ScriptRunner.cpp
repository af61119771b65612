/*
 * Carries a parsed script out against a live engine: Run turns the text into commands, walks them
 * by index so repeat blocks can jump back, and hands the rest to Execute. Execute either acts at
 * once or passes on to a helper for its group, and a false result with its error text ends the
 * run. Frames advance only through StepFrames, so input and pointer commands take effect between
 * frames and expects read the state as it stands, without waiting. The finger records in presses_
 * outlive a single command: they tie a touch's lifting to the widget it went down on.
 */
#include "app/runner/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <ostream>
#include <type_traits>
#include <variant>

#include <fmt/format.h>

#include "app/runner/ExitCode.h"
#include "app/runner/FieldEdit.h"
#include "app/runner/NumericCheck.h"
#include "app/runner/ScriptParser.h"
#include "app/runner/ValueText.h"
#include "platform/ads/AdNetworks.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/gui/GuiPass.h"
#include "platform/gui/ScriptedGui.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEvents.h"
#include "platform/ui/UiLayout.h"

namespace runner {

using nlohmann::json;

namespace {

// Taken off the quotient before rounding up, so division noise adds no frame: 3.0000000004 frames
// becomes 3, while 3.01 still becomes 4.
constexpr double kFrameSlack = 1e-9;
// The source id of the axes and buttons a script feeds with `axis` and `button`.
constexpr engine::input::VirtualAxes::SourceId kScriptSource = 0x5C41;

const char* BoolText(bool value) { return value ? "true" : "false"; }

// A recorded call is "network.Call" or "network.Call(ARGUMENTS)"; a name matches either form.
bool SameCall(const std::string& recorded, const std::string& name) {
  if (recorded == name) return true;
  // The size test comes first, so the index at name.size() is in range. The '(' test keeps a name
  // from matching a longer one: "net.Show" matches "net.Show(1)" but not "net.ShowAll(1)". A name
  // that brings its own '(' has to equal the recorded call in full.
  return recorded.size() > name.size() && recorded.compare(0, name.size(), name) == 0 && recorded[name.size()] == '(' &&
         name.find('(') == std::string::npos;
}

// Feeds the failure messages; an empty list reads "none", so the message still says something
// after "calls:".
std::string CallList(const std::vector<std::string>& calls) {
  if (calls.empty()) return "none";
  std::string list;
  for (const std::string& call : calls) list += (list.empty() ? "" : ", ") + call;
  return list;
}

}  // namespace

// log_ is not in the list but is built all the same, so its capture starts with the runner. When a
// runLog is given, LogLines() reads that one instead.
ScriptRunner::ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err, float frameSeconds,
                           engine::input::Input* input, const engine::LogCapture* runLog)
    : engine_(engine),
      input_(input),
      out_(out),
      err_(err),
      frameSeconds_(frameSeconds),
      resolver_(engine),
      runLog_(runLog) {}

// Rounds up, so the stepped time covers the wait: 1.1 s at 0.25 s a frame is 4.4, hence 5 frames,
// and 1 s is exactly 4. Zero or negative seconds give 0 frames.
long long ScriptRunner::FramesFor(double seconds, double frameSeconds) {
  double frames = std::ceil(seconds / frameSeconds - kFrameSlack);
  // The parser bounds `wait`; this bound keeps any caller's conversion defined (NaN gives 0).
  constexpr double kMaxFrames = 1e15;
  // Written as a negated "greater than" because every comparison with NaN is false: `frames <= 0`
  // would let NaN through to the cast. The min below then caps infinity and huge values, whose
  // conversion to an integer would be undefined.
  if (!(frames > 0)) return 0;
  return static_cast<long long>(std::min(frames, kMaxFrames));
}

// Works in two phases: parse everything, then execute from the first command until one fails. What
// commands changed in the engine before a failure stays changed, and fingers still down are
// remembered for a later Run on the same runner.
int ScriptRunner::Run(std::string_view scriptName, std::string_view text) {
  std::vector<ScriptCommand> commands;
  std::vector<ScriptParser::Error> errors;
  // Checked before parsing because the parser takes the registry by reference, so the null pointer
  // has to be caught here.
  if (!engine_.registry()) {
    err_ << scriptName << ": the engine has no component registry" << std::endl;
    return kExitFailed;
  }
  // Every bad line is reported in one go, so a script can be corrected in one pass; the flush
  // waits until the last of them is written.
  if (!ScriptParser(*engine_.registry()).Parse(text, commands, errors)) {
    for (const auto& e : errors) err_ << scriptName << ':' << e.line << ": " << e.message << '\n';
    err_.flush();
    return kExitFailed;
  }
  // Open repeat blocks: the index of each block's Repeat and the passes it has left.
  std::vector<std::pair<std::size_t, int>> blocks;
  // The body moves `at` itself, and ++at still runs after each `continue`. Take repeat 2, step,
  // end at indexes 0 to 2: index 0 pushes (0, 2); the first End lowers it to 1 and sets at = 0, so
  // the step at 1 runs again; the second End reaches 0, pops the block and goes on to 3.
  for (std::size_t at = 0; at < commands.size(); ++at) {
    const ScriptCommand& command = commands[at];
    if (command.kind == CommandKind::Repeat) {
      // The target has to be the block's End: ++at then moves just past it. Landing on End through
      // the loop would count down a block that was not pushed.
      if (command.frames == 0) at = static_cast<std::size_t>(command.target);  // skip the block
      else
        blocks.emplace_back(at, command.frames);
      continue;
    }
    if (command.kind == CommandKind::End) {
      // back() needs an open block, which holds because the parser pairs each repeat with its end.
      // The innermost block is last, so nested blocks count down independently. Going back to the
      // Repeat's own index resumes at the command after it, so the Repeat is not executed again
      // and pushes no second entry.
      if (--blocks.back().second > 0) at = blocks.back().first;
      else
        blocks.pop_back();
      continue;
    }
    std::string error;
    bool ok = false;
    // Code run by a command may throw; caught here, the exception becomes an ordinary failure with
    // the script's line number instead of ending the program.
    try {
      ok = Execute(command, error);
    } catch (const std::exception& ex) {
      error = std::string("failed: ") + ex.what();
    } catch (...) {
      error = "failed";
    }
    if (!ok) {
      // Flushing the output first keeps printed lines ahead of the failure when both streams end
      // up in the same place.
      out_.flush();
      err_ << scriptName << ':' << command.line << ": " << error << std::endl;
      return kExitFailed;
    }
  }
  return kExitOk;
}

// std::endl flushes each line, so earlier output is not left in the stream's buffer if a later
// command brings the process down.
void ScriptRunner::Print(const std::string& line) { out_ << line << std::endl; }

// The order matters: the controls are applied before the step so that the frame sees the keys
// pressed by earlier commands, and the input's frame ends after it so that the frame flags last
// for that one step. Without an input the engine is simply stepped.
void ScriptRunner::StepFrames(long long frames) {
  for (long long i = 0; i < frames; ++i) {
    if (input_) desktop_.Apply(engine_, *input_);
    engine_.Step(frameSeconds_);
    if (input_) input_->EndFrame();
  }
}

engine::SceneObject* ScriptRunner::FindObject(const std::string& path, std::string& error) const {
  return resolver_.Find(path, error);
}

// Takes the first match in the object's component order, so a second component of the same class
// cannot be reached by a script. Components waiting to be destroyed are passed over, as if already
// gone. command.cls must be set.
engine::Component* ScriptRunner::FindComponent(const ScriptCommand& command, std::string& error) const {
  engine::SceneObject* object = FindObject(command.path, error);
  if (!object) return nullptr;
  for (auto& component : object->components())
    if (!component->destroyPending() && command.cls->isInstance(*component)) return component.get();
  error = "'" + command.path + "' has no " + command.cls->name + " component";
  return nullptr;
}

// Returns false only with `error` filled in, since Run prints that text as the reason. The helpers
// keep the same contract.
bool ScriptRunner::Execute(const ScriptCommand& command, std::string& error) {
  switch (command.kind) {
    case CommandKind::Step: StepFrames(command.frames); return true;
    // The count comes from the unscaled frame length, so the timescale does not change how many
    // frames are stepped: `wait 0.5` at 0.125 s a frame is 4 steps whatever the scale.
    case CommandKind::Wait: StepFrames(FramesFor(command.number, frameSeconds_)); return true;
    case CommandKind::Load: return ExecuteLoad(command, error);
    case CommandKind::Call: return ExecuteCall(command, error);
    case CommandKind::SetActive: {
      engine::SceneObject* object = FindObject(command.path, error);
      if (!object) return false;
      // Made after the lookup and kept until the case's scope closes, so SetActive runs within its
      // lifetime. Touches, app changes and component calls are wrapped in the same way.
      engine::Engine::OutsideCall call(engine_);
      object->SetActive(command.flag);
      return true;
    }
    case CommandKind::Get: {
      engine::Component* component = FindComponent(command, error);
      if (!component) return false;
      Print(command.path + " " + command.member + " = " + ValueText::Format(command.field->write(*component)));
      return true;
    }
    case CommandKind::Set: return ExecuteSet(command, error);
    case CommandKind::Active:
    case CommandKind::ExpectActive: {
      // A path that finds nothing fails even when the script expects inactive: missing and
      // inactive are different answers, and `expect exists` is the check for the first.
      engine::SceneObject* object = FindObject(command.path, error);
      if (!object) return false;
      bool active = object->activeInHierarchy();
      if (command.kind == CommandKind::Active) {
        Print(command.path + " active = " + BoolText(active));
        return true;
      }
      if (active == command.flag) return true;
      error =
          "expect failed: " + command.path + " active is " + BoolText(active) + ", expected " + BoolText(command.flag);
      return false;
    }
    case CommandKind::ExpectField: return ExecuteExpectField(command, error);
    case CommandKind::ExpectPref: return ExecuteExpectPref(command, error);
    case CommandKind::ExpectLog:
    case CommandKind::ExpectNoLog:
    case CommandKind::ExpectLogCount:
    case CommandKind::ExpectLogOrder: return ExecuteExpectLog(command, error);
    case CommandKind::Transform:
    case CommandKind::ExpectTransform: return ExecuteTransform(command, error);
    case CommandKind::ExpectExists: {
      // The lookup's message goes to a local, because not finding the object may be the very
      // result expected. It is used only to say why the object counts as missing.
      std::string why;
      bool exists = FindObject(command.path, why) != nullptr;
      if (exists == command.flag) return true;
      error = "expect failed: " + command.path + (exists ? " exists" : " is missing (" + why + ")") + ", expected " +
              (command.flag ? "it to exist" : "it to be missing");
      return false;
    }
    case CommandKind::ExpectTimescale: {
      double scale = engine_.time().timeScale;
      std::string why;
      // A comparison is tried first; text that does not parse as one is matched as a plain value.
      // The parse message in `why` is dropped, since not being a comparison is no error here.
      auto check = NumericCheck::Parse(command.text, why);
      bool holds =
          check ? check->Holds(scale) : ValueText::Matches(json(scale), ValueText::ParseJsonOrText(command.text));
      if (holds) return true;
      error = fmt::format("expect failed: timescale is {}, expected {}", scale, command.text);
      return false;
    }
    case CommandKind::ExpectRefused: {
      engine::SceneObject* object = FindObject(command.path, error);
      if (!object) return false;
      // The event is really delivered, so when something does take it, its handlers have already
      // run by the time the expect fails. A missing object fails above rather than counting as a
      // refusal.
      if (DeliverPointer(*object, command.text) == 0) return true;
      error = "expect failed: " + command.path + " took the " + command.text + ", expected it to refuse";
      return false;
    }
    case CommandKind::Clock: {
      const engine::Time& time = engine_.time();
      Print(fmt::format("clock = frame {}, time {:.3f} s, unscaled {:.3f} s, timescale {}", time.frameCount, time.time,
                        time.unscaledTime, time.timeScale));
      return true;
    }
    case CommandKind::Repeat:
    case CommandKind::End: return true;  // handled by Run
    case CommandKind::PrefGet:
      // An absent key prints as "missing", the same word ExecuteExpectPref uses for it, so a
      // printed value can be used as the expected text.
      Print("pref " + command.key + " = " + engine_.prefs().Describe(command.key).value_or("missing"));
      return true;
    case CommandKind::PrefSet:
      // `if constexpr` compiles only the setter that fits each alternative, so the stored type
      // follows the variant's type. Whatever is neither int nor float goes to SetString; a new
      // alternative in the variant would land there too.
      std::visit(
          [&](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, int>) engine_.prefs().SetInt(command.key, value);
            else if constexpr (std::is_same_v<V, float>)
              engine_.prefs().SetFloat(command.key, value);
            else
              engine_.prefs().SetString(command.key, value);
          },
          command.prefValue);
      return true;
    case CommandKind::PrefErase: engine_.prefs().DeleteAll(); return true;
    case CommandKind::PrefSave:
      if (engine_.prefs().Save()) return true;
      error = "the preferences did not save";
      return false;
    case CommandKind::Network:
      engine_.application().internetReachability =
          command.flag ? engine::NetworkReachability::ReachableViaLocalArea : engine::NetworkReachability::NotReachable;
      return true;
    case CommandKind::TimescaleGet: Print(fmt::format("timescale = {}", engine_.time().timeScale)); return true;
    case CommandKind::TimescaleSet: engine_.time().timeScale = command.number; return true;
    case CommandKind::Mobile: engine_.application().isMobilePlatform = command.flag; return true;
    case CommandKind::App: {
      // Any word other than "background" and "foreground" ends in LowMemory, so the set of words
      // has to be limited before the command gets here.
      engine::Engine::OutsideCall call(engine_);
      if (command.text == "background") {
        // Done before EnterBackground, so whatever runs on the way out already finds the input
        // cleared.
        if (input_) input_->Clear();  // every finger and key lets go, as when a phone's app goes away
        engine_.EnterBackground();
      } else if (command.text == "foreground") {
        engine_.EnterForeground();
      } else {
        engine_.LowMemory();
      }
      return true;
    }
    case CommandKind::Print: Print(command.text); return true;
    case CommandKind::Pointer: return ExecutePointer(command, error);
    case CommandKind::Key: {
      if (!input_) {
        error = "this run has no keyboard";
        return false;
      }
      // The key arrives as its numeric code in command.number; the flag tells a press from a
      // release.
      auto key = static_cast<engine::input::Key>(static_cast<int>(command.number));
      if (command.flag) input_->PressKey(key);
      else
        input_->ReleaseKey(key);
      return true;
    }
    case CommandKind::Touch: return ExecuteTouch(command, error);
    case CommandKind::Screen:
    case CommandKind::Axis:
    case CommandKind::Button:
      // One null check serves all three kinds, because each branch below uses input_.
      if (!input_) {
        error = "this run has no input";
        return false;
      }
      if (command.kind == CommandKind::Screen) input_->SetScreenSize({command.numbers[0], command.numbers[1]});
      else if (command.kind == CommandKind::Axis)
        input_->axes().SetAxis(command.text, kScriptSource, command.number);
      else
        input_->axes().SetButton(command.text, kScriptSource, command.flag);
      return true;
    case CommandKind::AdsFill:
    case CommandKind::AdsCalls:
    case CommandKind::AdsClear:
    case CommandKind::ExpectAdsCall:
    case CommandKind::ExpectAdsNoCall:
    case CommandKind::ExpectAdsCalls: return ExecuteAds(command, error);
    case CommandKind::GuiPress:
    case CommandKind::GuiButtons: return ExecuteGui(command, error);
  }
  // Reached only by a kind with no case above. The switch has no default, which lets the compiler
  // warn when a new CommandKind is not handled.
  error = "unknown command";
  return false;
}

// A pointer event on the widget at the path, as a finger on it would give: only active objects with
// an enabled handler take it, and a click also needs an interactable button or toggle.
bool ScriptRunner::ExecutePointer(const ScriptCommand& command, std::string& error) {
  engine::SceneObject* object = FindObject(command.path, error);
  if (!object) return false;
  // Tap and drag go by screen position, so another widget drawn on top can take them. The other
  // verbs go straight to the object at the path, whatever covers it.
  if (command.text == "tap" || command.text == "drag") return ExecuteFinger(*object, command, error);
  if (DeliverPointer(*object, command.text) > 0) return true;
  error = "nothing on " + command.path + " took the " + command.text +
          (object->activeInHierarchy() ? " (no enabled handler, or not interactable)" : " (the object is inactive)");
  return false;
}

// Any verb other than "click" and "press" is delivered as a pointer up. A result of 0 means
// nothing took the event: a failure for ExecutePointer, a success for `expect refused`.
int ScriptRunner::DeliverPointer(engine::SceneObject& object, const std::string& verb) {
  return verb == "click"   ? engine::ui::UiEvents::Click(object)
         : verb == "press" ? engine::ui::UiEvents::PointerDown(object)
                           : engine::ui::UiEvents::PointerUp(object);
}

// Serves both the printing and the checking command; the printing one shows the world and local
// values side by side, the checking one looks at a single vector or one part of it.
bool ScriptRunner::ExecuteTransform(const ScriptCommand& command, std::string& error) {
  engine::SceneObject* object = FindObject(command.path, error);
  if (!object) return false;
  const engine::Transform& transform = object->transform();
  // + 0.0f turns a negative zero into zero: "-0.0" in a printout reads like a fault.
  auto vector = [](const glm::vec3& v) { return json::array({v.x + 0.0f, v.y + 0.0f, v.z + 0.0f}); };
  if (command.kind == CommandKind::Transform) {
    // Anything but "position" is read as rotation, in Euler angles.
    bool position = command.text == "position";
    glm::vec3 world = position ? transform.position() : transform.eulerAngles();
    glm::vec3 local = position ? transform.localPosition : transform.localEulerAngles();
    Print(command.path + " " + command.text + " = " + ValueText::Format(vector(world)) + " local " +
          ValueText::Format(vector(local)));
    return true;
  }
  // Splits off an optional component: "position.y" gives dot 8 and base "position". Without a dot,
  // substr(0, npos) keeps the whole member.
  std::size_t dot = command.member.find('.');
  std::string base = command.member.substr(0, dot);
  glm::vec3 value = base == "position"        ? transform.position()
                    : base == "localposition" ? transform.localPosition
                    : base == "rotation"      ? transform.eulerAngles()
                                              : transform.localEulerAngles();
  json actual = vector(value);
  // The letter becomes an index by its distance from 'x': for "position.y", 'y' - 'x' is 1. The
  // letter must be x, y or z, or the index leaves the vector. Without a dot `actual` stays the
  // array of three.
  if (dot != std::string::npos) actual = value[command.member[dot + 1] - 'x'];
  std::string why;
  bool holds;
  // A comparison needs a single component such as position.y: on the array, get<double>() throws,
  // which Run reports as a failure of this line.
  if (auto check = NumericCheck::Parse(command.text, why)) {
    holds = check->Holds(actual.get<double>());
  } else {
    json expected = ValueText::ParseJsonOrText(command.text);
    // Positions come out of physics and curves: a millimetre (or a thousandth of a degree) is equal.
    holds = ValueText::MatchesWithin(actual, expected, 1e-3);
  }
  if (holds) return true;
  error = "expect failed: " + command.path + " " + command.member + " is " + ValueText::Format(actual) + ", expected " +
          command.text;
  return false;
}

bool ScriptRunner::ExecuteExpectPref(const ScriptCommand& command, std::string& error) {
  // Describe gives the type and the value as one text, such as "int 5". This string must outlive
  // the views cut from it below.
  const std::string actual = engine_.prefs().Describe(command.key).value_or("missing");
  // Sets the message and returns false, so each check below can end in one expression.
  auto fail = [&] {
    error = "expect failed: pref " + command.key + " is " + actual + ", expected " + command.text;
    return false;
  };
  std::string_view expected = command.text;
  std::string_view type;
  // Looks for a leading type word followed by a space, so "float >= 2" leaves type "float" and
  // expected ">= 2". Requiring the space keeps a longer word such as "integer" from being taken
  // for a type.
  for (std::string_view candidate : {"int", "float", "string"})
    if (expected.substr(0, candidate.size() + 1) == std::string(candidate) + " ") {
      type = candidate;
      expected.remove_prefix(candidate.size() + 1);
    }
  // Only the first space splits, so "string a b" keeps "a b" as its value. "missing" has no space:
  // it becomes the type, with an empty value.
  std::size_t space = actual.find(' ');
  std::string_view actualType = std::string_view(actual).substr(0, space);
  std::string_view actualValue =
      space == std::string::npos ? std::string_view() : std::string_view(actual).substr(space + 1);
  // With neither a type nor a comparison the whole description must be equal, which is how an
  // expected "missing" passes for an absent key.
  if (type.empty() && !NumericCheck::LooksLikeComparison(expected)) return actual == command.text ? true : fail();
  // An absent key fails any typed or comparing expect. A comparison without a type skips the type
  // test and so accepts whichever number type is stored.
  if (actual == "missing" || (!type.empty() && type != actualType)) return fail();
  // A stored string is compared literally, even when the expected text reads like a comparison.
  if (actualType == "string") return actualValue == expected ? true : fail();
  // Numbers compare as numbers: "float 1" and "float 1.0" are the same value.
  auto number = ValueText::ParseFloat(actualValue);
  if (!number) return fail();
  std::string why;
  if (auto check = NumericCheck::Parse(expected, why)) return check->Holds(*number) ? true : fail();
  json want = ValueText::ParseJsonOrText(expected);
  if (!want.is_number()) return fail();
  bool bothInts = actualType == "int" && want.is_number_integer();
  // Two integers are compared as int, because a float cannot tell 16777217 from 16777216.
  if (bothInts) return ValueText::ParseInt(actualValue) == want.get<int>() ? true : fail();
  // Both sides become doubles first, so a stored float matches an expected integer such as 1 by
  // value, not by JSON number kind.
  return ValueText::Matches(json(static_cast<double>(*number)), json(want.get<double>())) ? true : fail();
}

// Matching is by substring and case-sensitive, over the lines captured so far; no frame is stepped
// to wait for a line.
bool ScriptRunner::ExecuteExpectLog(const ScriptCommand& command, std::string& error) {
  const std::vector<std::string>& lines = LogLines();
  auto contains = [](const std::string& line, const std::string& needle) {
    return line.find(needle) != std::string::npos;
  };
  if (command.kind == CommandKind::ExpectLogOrder) {
    auto at = lines.begin();
    for (const std::string& wanted : command.words) {
      // Each search starts after the line that matched the previous text, so other lines may lie
      // between. Taking the earliest match leaves the most lines for the texts still to come.
      at = std::find_if(at, lines.end(), [&](const std::string& line) { return contains(line, wanted); });
      if (at == lines.end()) {
        error = "expect failed: no log line contains '" + wanted + "' after the lines before it in the order";
        return false;
      }
      // Moves past the match so that one line cannot serve two texts: expecting "A" twice needs
      // two lines containing it.
      ++at;
    }
    return true;
  }
  if (command.kind == CommandKind::ExpectLogCount) {
    // Counts lines, not occurrences: a line with the text in it twice adds 1. The expected count
    // travels in command.frames.
    long long count = std::count_if(lines.begin(), lines.end(),
                                    [&](const std::string& line) { return contains(line, command.text); });
    if (count == command.frames) return true;
    error = fmt::format("expect failed: {} log lines contain '{}', expected {}", count, command.text, command.frames);
    return false;
  }
  const std::string* found = nullptr;
  for (const std::string& line : lines)
    if (contains(line, command.text)) {
      found = &line;
      break;
    }
  // `expect log` needs a match and the no-log form needs none. Past this point a non-null `found`
  // can only mean that an unwanted line was there, which picks the message below.
  if (command.kind == CommandKind::ExpectLog ? found != nullptr : found == nullptr) return true;
  error = found ? "expect failed: log line '" + *found + "' contains '" + command.text + "'"
                : "expect failed: no log line contains '" + command.text + "'";
  return false;
}

// A finger on the screen, as the desktop player delivers one: the touch list first, then the UI
// pointer event at that point; lifting it on the widget it went down on clicks that widget.
bool ScriptRunner::ExecuteTouch(const ScriptCommand& command, std::string& error) {
  if (!input_) {
    error = "this run has no input";
    return false;
  }
  // The finger's number travels in command.frames, its position in the first two numbers.
  const int finger = command.frames;
  const glm::vec2 at(command.numbers[0], command.numbers[1]);
  const glm::vec2 screen = input_->screenSize();
  using engine::ui::UiEvents;
  engine::Engine::OutsideCall call(engine_);
  if (command.text == "down") {
    // Refuses a finger that is already down before anything else changes, so the earlier press
    // keeps its record.
    if (!input_->BeginTouch(finger, at)) {
      error = "finger " + std::to_string(finger) + " is already down";
      return false;
    }
    // A record can be left over when the input was cleared while the finger was down, as on going
    // to the background. Removing it keeps one record per finger.
    std::erase_if(presses_, [&](const Press& p) { return p.finger == finger; });
    // Recorded before the event is sent, because a handler may move, hide or destroy widgets; the
    // record has to name what lay under the finger at the moment of touching. It may hold no
    // widget at all.
    presses_.push_back(
        {finger, engine::Handle<engine::SceneObject>(UiEvents::FindWidgetAtScreen(engine_, at, screen))});
    UiEvents::PointerDownAtScreen(engine_, at, screen, finger);
    return true;
  }
  // Anything but "move" ends the touch here. A move changes only the input's touch and returns
  // below without sending a UI event.
  bool moved = command.text == "move" ? input_->MoveTouch(finger, at) : input_->EndTouch(finger, at);
  if (!moved) {
    error = "finger " + std::to_string(finger) + " is not down";
    return false;
  }
  if (command.text == "move") return true;
  UiEvents::PointerUpAtScreen(engine_, at, screen, finger);
  auto press = std::find_if(presses_.begin(), presses_.end(), [&](const Press& p) { return p.finger == finger; });
  // Without a record there is nothing to click, but the finger has still been lifted, so the
  // command succeeds.
  if (press == presses_.end()) return true;
  // Read after the pointer-up event, through the handle, so a widget destroyed by that event is
  // not followed. The record is erased before the click, whose handlers might otherwise run with
  // it still in place.
  engine::SceneObject* began = press->widget.Get();
  presses_.erase(press);
  // Sliding off the widget before lifting gives no click. The null test is needed too: a touch
  // that began on nothing and ends on nothing would otherwise compare as equal.
  if (began && UiEvents::FindWidgetAtScreen(engine_, at, screen) == began)
    UiEvents::ClickAtScreen(engine_, at, screen, finger);
  return true;
}

// A finger on the screen where the widget is drawn: whatever is on top there takes it, as it would
// for a player (a label passes the tap to its button or toggle, a panel over the widget takes it).
// A drag goes down at FROM across the widget's width (at its middle height), moves to TO, lifts.
bool ScriptRunner::ExecuteFinger(engine::SceneObject& object, const ScriptCommand& command, std::string& error) {
  using engine::ui::UiEvents;
  // Without a rectangle there is no point to aim at, and an inactive object is not drawn; each has
  // its own message.
  std::optional<engine::ui::Rect> rect = engine::ui::UiLayout::RectOf(object);
  if (!rect || !object.activeInHierarchy()) {
    error = command.path + (rect ? " is not shown" : " is not on a canvas");
    return false;
  }
  // Turns a fraction of the width into a point: with the left edge at 100 and a width of 200, 0.25
  // gives x = 150. 0 is the left edge, 1 the right.
  auto at = [&](float fraction) { return glm::vec2(rect->min.x + rect->size().x * fraction, rect->center().y); };
  if (command.text == "tap") {
    if (UiEvents::ClickAt(engine_, rect->center())) return true;
    error = "nothing at the middle of " + command.path + " took the tap";
    return false;
  }
  // Keeps whichever object took the finger, since the drag and the lift must go to that one and
  // not necessarily to the object at the path.
  engine::SceneObject* took = UiEvents::PointerDownAt(engine_, at(command.number));
  if (!took) {
    error = "nothing at " + command.path + " took the finger going down";
    return false;
  }
  // A drag handler may destroy the object, so the lift below looks it up through a handle instead
  // of using the raw pointer again.
  engine::Handle<engine::SceneObject> held(took);
  UiEvents::Drag(*took, {at(command.number2), -1, took});
  if (engine::SceneObject* still = held.Get()) UiEvents::PointerUp(*still, {at(command.number2), -1, still});
  return true;
}

bool ScriptRunner::ExecuteLoad(const ScriptCommand& command, std::string& error) {
  engine::SceneManager& scenes = engine_.scenes();
  // Checked apart from loading, so a mistyped name is answered with the list of scenes in the
  // build rather than a load error.
  if (scenes.CanonicalName(command.text).empty()) {
    std::string list;
    for (const std::string& name : scenes.BuildList()) list += (list.empty() ? "" : ", ") + name;
    error = "scene '" + command.text + "' is not in the build (scenes: " + (list.empty() ? "none" : list) + ")";
    return false;
  }
  if (scenes.LoadScene(command.text)) return true;
  error = scenes.loadError().empty() ? "scene '" + command.text + "' does not load" : scenes.loadError();
  return false;
}

bool ScriptRunner::ExecuteCall(const ScriptCommand& command, std::string& error) {
  engine::Component* component = FindComponent(command, error);
  if (!component) return false;
  // Worked on as a copy: the command is const and may run again in a repeat block, where an object
  // argument has to be looked up afresh on each pass.
  engine::Value argument = command.argument;
  if (command.operation->argument == engine::ArgKind::Object) {
    std::string pathError;
    engine::SceneObject* target = FindObject(command.text, pathError);
    if (!target) {
      error = "argument of " + command.member + ": " + pathError;
      return false;
    }
    engine::ObjectRef ref;
    ref.object = engine::Handle<engine::SceneObject>(target);
    // An operation that names a class also needs a component of it on the target, and gets the
    // first live one. Without a class the object alone is enough.
    if (const engine::ClassInfo* wanted = command.operation->argumentClass) {
      for (auto& c : target->components())
        if (!c->destroyPending() && wanted->isInstance(*c)) {
          ref.component = engine::Handle<engine::Component>(c.get());
          break;
        }
      if (!ref.component) {
        error = "argument of " + command.member + ": '" + command.text + "' has no " + wanted->name + " component";
        return false;
      }
    }
    argument = ref;
  }
  // Caught here rather than in Run so that the message names the member and the object. Exceptions
  // not derived from std::exception still reach Run's catch-all.
  try {
    engine::Engine::OutsideCall call(engine_);
    command.operation->invoke(*component, argument);
  } catch (const std::exception& ex) {
    error = command.member + " on '" + command.path + "' failed: " + ex.what();
    return false;
  }
  return true;
}

bool ScriptRunner::ExecuteSet(const ScriptCommand& command, std::string& error) {
  engine::Component* component = FindComponent(command, error);
  if (!component) return false;
  std::string why;
  if (SetFieldFromText(engine_, *component, *command.field, command.text, why)) return true;
  error = "cannot set " + command.path + " " + command.member + ": " + why;
  return false;
}

bool ScriptRunner::ExecuteExpectField(const ScriptCommand& command, std::string& error) {
  engine::Component* component = FindComponent(command, error);
  if (!component) return false;
  json actual = command.field->write(*component);
  std::string why;
  // The type is tested before the value is read as a double, so a comparison against a field that
  // is not a number fails as an expect instead of throwing.
  if (auto check = NumericCheck::Parse(command.text, why)) {
    if (actual.is_number() && check->Holds(actual.get<double>())) return true;
    error = "expect failed: " + command.path + " " + command.member + " is " + ValueText::Format(actual) +
            ", expected " + command.text;
    return false;
  }
  json expected = ValueText::ParseJsonOrText(command.text);
  // A string field is compared as text even when the script's value parses as something else: for
  // a field holding 5 as text, both 5 and "5" in quotes match, the first through the raw command
  // text.
  bool matches = actual.is_string()
                     ? actual.get<std::string>() == (expected.is_string() ? expected.get<std::string>() : command.text)
                     : ValueText::Matches(actual, expected);
  if (matches) return true;
  error = "expect failed: " + command.path + " " + command.member + " is " + ValueText::Format(actual) + ", expected " +
          command.text;
  return false;
}

bool ScriptRunner::ExecuteAds(const ScriptCommand& command, std::string& error) {
  engine::ads::AdNetworks* ads = engine::ads::AdNetworks::For(engine_);
  if (!ads) {
    error = "the engine has no ad networks";
    return false;
  }
  const std::vector<std::string>& calls = ads->calls();
  switch (command.kind) {
    case CommandKind::AdsFill:
      return ads->fill().Set(command.words[0], command.words[1], command.words[2], command.text, error);
    case CommandKind::AdsCalls:
      for (const std::string& call : calls) Print("ads call " + call);
      return true;
    case CommandKind::AdsClear: ads->ClearCalls(); return true;
    case CommandKind::ExpectAdsCall:
    case CommandKind::ExpectAdsNoCall: {
      // SameCall ignores the recorded arguments when the script gives only the name, so any call
      // of that name counts.
      bool made =
          std::any_of(calls.begin(), calls.end(), [&](const std::string& c) { return SameCall(c, command.text); });
      if (made == (command.kind == CommandKind::ExpectAdsCall)) return true;
      error = made ? "expect failed: ad call " + command.text + " was made"
                   : "expect failed: no ad call " + command.text + " (calls: " + CallList(calls) + ")";
      return false;
    }
    case CommandKind::ExpectAdsCalls: {
      auto at = calls.begin();
      for (const std::string& wanted : command.words) {
        // Works like the log order check: other calls may come between, and the step past each
        // match means one recorded call cannot satisfy two names.
        at = std::find_if(at, calls.end(), [&](const std::string& c) { return SameCall(c, wanted); });
        if (at == calls.end()) {
          error = "expect failed: no ad call " + wanted + " in that order (calls: " + CallList(calls) + ")";
          return false;
        }
        ++at;
      }
      return true;
    }
    default: break;
  }
  error = "unknown ads command";
  return false;
}

bool ScriptRunner::ExecuteGui(const ScriptCommand& command, std::string& error) {
  // Made anew for each command, so an unanswered press cannot carry over to the next one.
  engine::gui::ScriptedGui gui;
  // The press has to be queued before the pass, because it is during the pass that the panels draw
  // their buttons and one of them can take it. Listing buttons runs the same pass with no press.
  if (command.kind == CommandKind::GuiPress) gui.Press(command.text);
  engine::gui::RunGuiPass(engine_, gui);
  if (command.kind == CommandKind::GuiButtons) {
    for (const auto& button : gui.buttons())
      Print(fmt::format("gui button \"{}\" at {} {} {} {}", button.label, button.rect.x, button.rect.y,
                        button.rect.width, button.rect.height));
    return true;
  }
  // A press still pending after the pass means no button took it. The buttons gathered in that
  // pass are then listed in the message.
  if (!gui.pressPending()) return true;
  std::string labels;
  for (const auto& button : gui.buttons()) labels += (labels.empty() ? "" : ", ") + button.label;
  error = "gui press: no debug panel has a button '" + command.text +
          "' (buttons: " + (labels.empty() ? "none" : labels) + ")";
  return false;
}

}  // namespace runner
