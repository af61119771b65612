#include "app/runner/ScriptRunner.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <ostream>
#include <type_traits>
#include <variant>

#include <fmt/format.h>

#include "app/runner/ExitCode.h"
#include "app/runner/ScriptParser.h"
#include "app/runner/ValueText.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/SceneObject.h"
#include "platform/ads/AdNetworks.h"
#include "platform/gui/GuiPass.h"
#include "platform/gui/ScriptedGui.h"
#include "platform/input/Input.h"
#include "platform/ui/UiEvents.h"

namespace runner {

using nlohmann::json;

namespace {

constexpr double kFrameSlack = 1e-9;

const char* BoolText(bool value) { return value ? "true" : "false"; }

// A recorded call is "network.Call" or "network.Call(ARGUMENTS)"; a name matches either form.
bool SameCall(const std::string& recorded, const std::string& name) {
  if (recorded == name) return true;
  return recorded.size() > name.size() && recorded.compare(0, name.size(), name) == 0 && recorded[name.size()] == '(' &&
         name.find('(') == std::string::npos;
}

std::string CallList(const std::vector<std::string>& calls) {
  if (calls.empty()) return "none";
  std::string list;
  for (const std::string& call : calls) list += (list.empty() ? "" : ", ") + call;
  return list;
}

}  // namespace

ScriptRunner::ScriptRunner(engine::Engine& engine, std::ostream& out, std::ostream& err, float frameSeconds,
                           engine::input::Input* input)
    : engine_(engine), input_(input), out_(out), err_(err), frameSeconds_(frameSeconds), resolver_(engine) {}

long long ScriptRunner::FramesFor(double seconds, double frameSeconds) {
  double frames = std::ceil(seconds / frameSeconds - kFrameSlack);
  // The parser bounds `wait`; this bound keeps any caller's conversion defined (NaN gives 0).
  constexpr double kMaxFrames = 1e15;
  if (!(frames > 0)) return 0;
  return static_cast<long long>(std::min(frames, kMaxFrames));
}

int ScriptRunner::Run(std::string_view scriptName, std::string_view text) {
  std::vector<ScriptCommand> commands;
  std::vector<ScriptParser::Error> errors;
  if (!engine_.registry()) {
    err_ << scriptName << ": the engine has no component registry" << std::endl;
    return kExitFailed;
  }
  if (!ScriptParser(*engine_.registry()).Parse(text, commands, errors)) {
    for (const auto& e : errors) err_ << scriptName << ':' << e.line << ": " << e.message << '\n';
    err_.flush();
    return kExitFailed;
  }
  for (const ScriptCommand& command : commands) {
    std::string error;
    bool ok = false;
    try {
      ok = Execute(command, error);
    } catch (const std::exception& ex) {
      error = std::string("failed: ") + ex.what();
    } catch (...) {
      error = "failed";
    }
    if (!ok) {
      out_.flush();
      err_ << scriptName << ':' << command.line << ": " << error << std::endl;
      return kExitFailed;
    }
  }
  return kExitOk;
}

void ScriptRunner::Print(const std::string& line) { out_ << line << std::endl; }

void ScriptRunner::StepFrames(long long frames) {
  for (long long i = 0; i < frames; ++i) {
    engine_.Step(frameSeconds_);
    if (input_) input_->EndFrame();
  }
}

engine::SceneObject* ScriptRunner::FindObject(const std::string& path, std::string& error) const {
  return resolver_.Find(path, error);
}

engine::Component* ScriptRunner::FindComponent(const ScriptCommand& command, std::string& error) const {
  engine::SceneObject* object = FindObject(command.path, error);
  if (!object) return nullptr;
  for (auto& component : object->components())
    if (!component->destroyPending() && command.cls->isInstance(*component)) return component.get();
  error = "'" + command.path + "' has no " + command.cls->name + " component";
  return nullptr;
}

bool ScriptRunner::Execute(const ScriptCommand& command, std::string& error) {
  switch (command.kind) {
    case CommandKind::Step: StepFrames(command.frames); return true;
    case CommandKind::Wait: StepFrames(FramesFor(command.number, frameSeconds_)); return true;
    case CommandKind::Load: return ExecuteLoad(command, error);
    case CommandKind::Call: return ExecuteCall(command, error);
    case CommandKind::SetActive: {
      engine::SceneObject* object = FindObject(command.path, error);
      if (!object) return false;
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
      engine::SceneObject* object = FindObject(command.path, error);
      if (!object) return false;
      bool active = object->activeInHierarchy();
      if (command.kind == CommandKind::Active) {
        Print(command.path + " active = " + BoolText(active));
        return true;
      }
      if (active == command.flag) return true;
      error = "expect failed: " + command.path + " active is " + BoolText(active) + ", expected " +
              BoolText(command.flag);
      return false;
    }
    case CommandKind::ExpectField: return ExecuteExpectField(command, error);
    case CommandKind::ExpectPref: {
      std::string actual = engine_.prefs().Describe(command.key).value_or("missing");
      if (actual == command.text) return true;
      error = "expect failed: pref " + command.key + " is " + actual + ", expected " + command.text;
      return false;
    }
    case CommandKind::ExpectLog:
    case CommandKind::ExpectNoLog: {
      const std::string* found = nullptr;
      for (const std::string& line : log_.Lines())
        if (line.find(command.text) != std::string::npos) {
          found = &line;
          break;
        }
      if (command.kind == CommandKind::ExpectLog ? found != nullptr : found == nullptr) return true;
      error = found ? "expect failed: log line '" + *found + "' contains '" + command.text + "'"
                    : "expect failed: no log line contains '" + command.text + "'";
      return false;
    }
    case CommandKind::PrefGet:
      Print("pref " + command.key + " = " + engine_.prefs().Describe(command.key).value_or("missing"));
      return true;
    case CommandKind::PrefSet:
      std::visit(
          [&](const auto& value) {
            using V = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<V, int>) engine_.prefs().SetInt(command.key, value);
            else if constexpr (std::is_same_v<V, float>) engine_.prefs().SetFloat(command.key, value);
            else engine_.prefs().SetString(command.key, value);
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
    case CommandKind::Print: Print(command.text); return true;
    case CommandKind::Pointer: return ExecutePointer(command, error);
    case CommandKind::Key: {
      if (!input_) {
        error = "this run has no keyboard";
        return false;
      }
      auto key = static_cast<engine::input::Key>(static_cast<int>(command.number));
      if (command.flag) input_->PressKey(key);
      else input_->ReleaseKey(key);
      return true;
    }
    case CommandKind::AdsFill:
    case CommandKind::AdsCalls:
    case CommandKind::AdsClear:
    case CommandKind::ExpectAdsCall:
    case CommandKind::ExpectAdsNoCall:
    case CommandKind::ExpectAdsCalls: return ExecuteAds(command, error);
    case CommandKind::GuiPress:
    case CommandKind::GuiButtons: return ExecuteGui(command, error);
  }
  error = "unknown command";
  return false;
}

// A pointer event on the widget at the path, as a finger on it would give: only active objects with
// an enabled handler take it, and a click also needs an interactable button or toggle.
bool ScriptRunner::ExecutePointer(const ScriptCommand& command, std::string& error) {
  engine::SceneObject* object = FindObject(command.path, error);
  if (!object) return false;
  int received = command.text == "click"   ? engine::ui::UiEvents::Click(*object)
                 : command.text == "press" ? engine::ui::UiEvents::PointerDown(*object)
                                           : engine::ui::UiEvents::PointerUp(*object);
  if (received > 0) return true;
  error = "nothing on " + command.path + " took the " + command.text +
          (object->activeInHierarchy() ? " (no enabled handler, or not interactable)" : " (the object is inactive)");
  return false;
}

bool ScriptRunner::ExecuteLoad(const ScriptCommand& command, std::string& error) {
  engine::SceneManager& scenes = engine_.scenes();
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
  json value = ValueText::ParseJsonOrText(command.text);
  // A string field takes the text as written unless it is a quoted JSON string.
  if (command.field->typeName == "string" && !value.is_string()) value = command.text;
  engine::FieldContext context;
  context.resolver = &resolver_;
  context.registry = engine_.registry();
  json before = command.field->write(*component);
  engine::Engine::OutsideCall call(engine_);
  if (command.field->read(*component, value, context)) return true;
  if (command.field->write(*component) != before) {
    // A read that failed part-way leaves the field as it was.
    engine::FieldContext restore;
    restore.resolver = &resolver_;
    restore.registry = engine_.registry();
    command.field->read(*component, before, restore);
  }
  error = "cannot set " + command.path + " " + command.member + ": " +
          (context.errorPointer.empty() ? "" : "at " + context.errorPointer + ": ") + context.error;
  return false;
}

bool ScriptRunner::ExecuteExpectField(const ScriptCommand& command, std::string& error) {
  engine::Component* component = FindComponent(command, error);
  if (!component) return false;
  json actual = command.field->write(*component);
  json expected = ValueText::ParseJsonOrText(command.text);
  bool matches = actual.is_string()
                     ? actual.get<std::string>() == (expected.is_string() ? expected.get<std::string>() : command.text)
                     : ValueText::Matches(actual, expected);
  if (matches) return true;
  error = "expect failed: " + command.path + " " + command.member + " is " + ValueText::Format(actual) +
          ", expected " + command.text;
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
  engine::gui::ScriptedGui gui;
  if (command.kind == CommandKind::GuiPress) gui.Press(command.text);
  engine::gui::RunGuiPass(engine_, gui);
  if (command.kind == CommandKind::GuiButtons) {
    for (const auto& button : gui.buttons())
      Print(fmt::format("gui button \"{}\" at {} {} {} {}", button.label, button.rect.x, button.rect.y,
                        button.rect.width, button.rect.height));
    return true;
  }
  if (!gui.pressPending()) return true;
  std::string labels;
  for (const auto& button : gui.buttons()) labels += (labels.empty() ? "" : ", ") + button.label;
  error = "gui press: no debug panel has a button '" + command.text + "' (buttons: " +
          (labels.empty() ? "none" : labels) + ")";
  return false;
}

}  // namespace runner
