#pragma once

#include <string>
#include <vector>

#include "platform/core/PreferenceStore.h"
#include "platform/core/Value.h"

namespace engine {
struct ClassInfo;
struct FieldInfo;
struct OperationInfo;
}  // namespace engine

namespace runner {

enum class CommandKind {
  Step,          // frames
  Wait,          // frames (already converted from seconds)
  Load,          // text: scene name
  Call,          // path, cls, operation, argument (Object: text is the argument's path)
  SetActive,     // path, flag
  Get,           // path, cls, field
  Set,           // path, cls, field, text: the value as written
  Active,        // path
  ExpectField,   // path, cls, field, text: the expected value as written
  ExpectActive,  // path, flag
  ExpectPref,    // key, text: the expected description ("int 3", "missing")
  ExpectLog,     // text: the needle
  ExpectNoLog,   // text: the needle
  PrefGet,       // key
  PrefSet,       // key, prefValue
  PrefErase,
  PrefSave,
  Network,  // flag: reachable
  TimescaleGet,
  TimescaleSet,  // number
  Mobile,        // flag
  App,           // text: "background", "foreground" or "lowmemory"
  Print,         // text
  Pointer,       // path, text: "click", "press" or "release"; "tap"; "drag" with number and number2
  Key,           // number: the engine::input::Key, flag: down (true) or up
  Touch,         // text: "down", "move" or "up"; frames: the finger id; numbers: x, y in screen pixels
  Screen,        // numbers: width, height in pixels
  Axis,          // text: the axis name; number: its value
  Button,        // text: the button name; flag: down (true) or up
  AdsFill,       // words: provider, setting, value; text: the error text of "fail"
  AdsCalls,
  AdsClear,
  ExpectAdsCall,    // text: the call
  ExpectAdsNoCall,  // text: the call
  ExpectAdsCalls,   // words: the calls, in order
  GuiPress,         // text: the button label
  GuiButtons,
  Transform,        // path, text: "position" or "rotation" (world and local are printed)
  ExpectTransform,  // path, member: position|localposition|rotation|localrotation[.x|.y|.z], text: value
  ExpectExists,     // path, flag: whether the object must exist
  ExpectTimescale,  // text: the expected value or comparison
  ExpectLogCount,   // frames: the count, text: the needle
  ExpectLogOrder,   // words: the needles, in order
  ExpectRefused,    // path, text: "click", "press" or "release"
  Clock,
  Repeat,  // frames: the count; target: the index of its End
  End,     // target: the index of its Repeat
};

// One parsed script command. Names of classes, fields and operations are checked against the
// registry while parsing; object paths are looked up when the command runs.
struct ScriptCommand {
  int line = 0;  // 1-based line in the script
  CommandKind kind = CommandKind::Print;
  std::string path;    // object path as written, quotes removed
  std::string member;  // "Class.field" or "Class.Operation" as written
  const engine::ClassInfo* cls = nullptr;
  const engine::FieldInfo* field = nullptr;
  const engine::OperationInfo* operation = nullptr;
  engine::Value argument;
  std::string key;  // preference key
  engine::PreferenceStore::Value prefValue;
  std::string text;
  std::vector<std::string> words;
  int frames = 0;
  int target = -1;  // Repeat and End: the index of the other end of the block
  float number = 0;
  std::vector<float> numbers;
  float number2 = 0;  // drag: the fraction the finger moves to
  bool flag = false;
};

}  // namespace runner
