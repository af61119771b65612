/*
 * Turns the text of a script into a flat list of ScriptCommand and collects one error per bad line
 * instead of stopping at the first. Parse splits each line into words and ParseInto appends the
 * commands for it: one as a rule, three for a one-line repeat. ParseLine chooses by the first word
 * and hands the verbs with several forms to their own methods. When the lines are read, LinkBlocks
 * joins each Repeat to its End by index, so the list must not be reordered or have commands
 * inserted after that. Class, field and operation names are resolved through registry_ here, and
 * the commands keep the pointers it returns.
 */
#include "app/runner/ScriptParser.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "app/runner/NumericCheck.h"
#include "app/runner/ScriptLine.h"
#include "app/runner/ValueText.h"
#include "platform/ads/AdFill.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/input/Key.h"

namespace runner {

namespace {

// The result is false in every case, so a caller can set the error and fail in one return
// statement.
bool Usage(std::string& error, const char* usage) {
  error = std::string("wrong number of arguments; usage: ") + usage;
  return false;
}

// Used at both ends of ParseExpect: when the line is too short for any form, and when a path is
// followed by something that needs a value and has none.
constexpr const char* kExpectUsage =
    "expect PATH Class.field VALUE | expect PATH active true|false | expect PATH exists|missing | "
    "expect PATH position|localposition|rotation|localrotation[.x|.y|.z] VALUE | expect pref KEY VALUE | "
    "expect timescale VALUE | expect log TEXT | expect nolog TEXT | expect logcount N TEXT | "
    "expect logorder TEXT TEXT... | expect refused click|press|release PATH";

// The suffix is compared whole from the first dot: "rotation.y" splits into "rotation" and ".y"
// and passes, while "position.w" and "position.x.y" fail. Without a dot, find gives npos and
// substr takes the entire word as the base.
bool IsTransformMember(const std::string& text) {
  std::size_t dot = text.find('.');
  std::string base = text.substr(0, dot);
  if (base != "position" && base != "localposition" && base != "rotation" && base != "localrotation") return false;
  return dot == std::string::npos || text.substr(dot) == ".x" || text.substr(dot) == ".y" || text.substr(dot) == ".z";
}

// A comparison that starts like one must read; plain values are checked when the command runs.
bool CheckComparison(std::string_view text, std::string& error) {
  // The reason goes to a local first, so the caller's error is written only when the check fails.
  std::string why;
  if (!NumericCheck::LooksLikeComparison(text) || NumericCheck::Parse(text, why)) return true;
  error = why;
  return false;
}
constexpr const char* kGuiUsage = "gui press LABEL | gui buttons";
constexpr const char* kPrefUsage = "pref get KEY | pref set KEY int|float|string VALUE | pref erase | pref save";

// The verb is word 0, so two words mean exactly one argument. The flag is left alone on failure,
// and the caller sets the kind.
bool ReadOnOff(const ScriptLine& words, ScriptCommand& command, const char* usage, std::string& error) {
  if (words.size() != 2) return Usage(error, usage);
  auto flag = ValueText::ParseOnOff(words.word(1));
  if (!flag) {
    error = "expected on or off, not '" + words.word(1) + "'";
    return false;
  }
  command.flag = *flag;
  return true;
}

// The output is written only after the word has been read as a bool, so a failure leaves the
// caller's value as it was.
bool ReadBool(const std::string& text, bool& out, std::string& error) {
  auto flag = ValueText::ParseBool(text);
  if (!flag) {
    error = "expected true or false, not '" + text + "'";
    return false;
  }
  out = *flag;
  return true;
}

}  // namespace

// On success the commands are replaced and errors is empty. On failure the caller's commands stay
// untouched, because the work is done on a local list that is moved out at the end.
bool ScriptParser::Parse(std::string_view text, std::vector<ScriptCommand>& commands,
                         std::vector<Error>& errors) const {
  std::vector<ScriptCommand> parsed;
  errors.clear();
  // Left in place, the mark would be glued to the first word, and the first command of the file
  // would be unknown.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);  // a UTF-8 byte order mark
  int lineNumber = 0;
  while (!text.empty()) {
    // The last line may lack a newline. Then end is npos and substr takes all that is left.
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // With npos, end + 1 would wrap to 0, nothing would be removed and the loop would not end, so
    // the last line removes the full size instead.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // Counted before blank and comment lines are skipped, so the numbers match the lines of the
    // script as written.
    ++lineNumber;
    // ScriptLine treats only spaces and tabs as blanks, so the '\r' of a CRLF ending would become
    // part of the last word: "step 5" would carry "5\r".
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    ScriptLine words = ScriptLine::Split(line);
    // This also guarantees the parsing methods at least one word, so they may read word 0 without
    // a check.
    if (words.empty()) continue;
    std::string error;
    // A line that fails adds no command. A bad "repeat x" is therefore absent when blocks are
    // linked, and an 'end' meant for it can be reported as well.
    if (!ParseInto(words, lineNumber, parsed, error)) errors.push_back({lineNumber, std::move(error)});
  }
  // Runs even when lines have failed, so that unbalanced blocks show up in the same list of
  // errors.
  LinkBlocks(parsed, errors);
  if (!errors.empty()) return false;
  commands = std::move(parsed);
  return true;
}

// Matches blocks with a stack of the indexes of open repeats, innermost on top. For Repeat, Step,
// Repeat, Step, End, End at 0 to 5, the End at 4 takes 2 and the End at 5 takes 0, and both sides
// of each pair store the other's index.
void ScriptParser::LinkBlocks(std::vector<ScriptCommand>& commands, std::vector<Error>& errors) {
  std::vector<int> open;
  for (int i = 0; i < static_cast<int>(commands.size()); ++i) {
    ScriptCommand& command = commands[i];
    if (command.kind == CommandKind::Repeat) {
      open.push_back(i);
    } else if (command.kind == CommandKind::End) {
      if (open.empty()) {
        // The stray End keeps its target of -1, but Parse then fails, so such a command does not
        // reach the caller.
        errors.push_back({command.line, "'end' without a 'repeat' to close"});
        continue;
      }
      command.target = open.back();
      commands[open.back()].target = i;
      open.pop_back();
    }
  }
  // What remains on the stack was never closed. The error carries the line of the repeat, not the
  // end of the script.
  for (int i : open) errors.push_back({commands[i].line, "'repeat' without its 'end'"});
  // Block errors were added behind the errors of single lines, so the two groups are merged by
  // line here. A line that failed to parse has no command to link, so no line has two errors and
  // the unstable sort cannot swap any.
  std::sort(errors.begin(), errors.end(), [](const Error& a, const Error& b) { return a.line < b.line; });
}

// Handles the block words itself, since they can add several commands or need linking, and leaves
// the rest to ParseLine. Commands are appended only after the full line has parsed, so a failure
// leaves the list unchanged.
bool ScriptParser::ParseInto(const ScriptLine& words, int line, std::vector<ScriptCommand>& out,
                             std::string& error) const {
  // A quoted first word counts as no verb at all, so "end" in quotes does not close a block. The
  // conditional yields a temporary string, which the const reference keeps alive to the end of the
  // method.
  const std::string& verb = words.quoted(0) ? std::string() : words.word(0);
  if (verb == "repeat") {
    constexpr const char* kUsage = "repeat COUNT (then the block's lines and 'end') | repeat COUNT COMMAND...";
    if (words.size() < 2) return Usage(error, kUsage);
    auto count = ValueText::ParseInt(words.word(1));
    // Zero is a valid count; negative numbers and words that are not integers are refused.
    if (!count || *count < 0) {
      error = "expected a repeat count of 0 or more, not '" + words.word(1) + "'";
      return false;
    }
    ScriptCommand repeat;
    repeat.line = line;
    repeat.kind = CommandKind::Repeat;
    repeat.frames = *count;
    // Block form: the body comes from the following lines, and target stays -1 until LinkBlocks
    // meets the matching End.
    if (words.size() == 2) {
      out.push_back(std::move(repeat));
      return true;
    }
    // One command repeated: the same as a block of that one line.
    ScriptLine inner = ScriptLine::Split(words.Rest(2));
    // There are at least three words here, so inner is not empty. Rest returns the text as
    // written, quotes included, so splitting it again finds the same quoted words.
    const std::string& innerVerb = inner.quoted(0) ? std::string() : inner.word(0);
    // This form makes room for one body command from ParseLine, which does not know the block
    // words and would report them as unknown.
    if (innerVerb == "repeat" || innerVerb == "end") {
      error = "a one-line repeat takes one plain command; use a block for nested repeats";
      return false;
    }
    ScriptCommand body;
    body.line = line;
    // The body is parsed before anything is appended; otherwise a bad one would leave a Repeat
    // behind without its End.
    if (!ParseLine(inner, body, error)) return false;
    ScriptCommand end;
    end.line = line;
    end.kind = CommandKind::End;
    // "repeat 3 step 1" becomes Repeat with frames 3, Step with frames 1 and End, all with the
    // same line number. LinkBlocks then pairs them like a written block.
    out.push_back(std::move(repeat));
    out.push_back(std::move(body));
    out.push_back(std::move(end));
    return true;
  }
  if (verb == "end") {
    if (words.size() != 1) return Usage(error, "end");
    // Whether a repeat is open is not known here; LinkBlocks decides that once the list is
    // complete.
    ScriptCommand end;
    end.line = line;
    end.kind = CommandKind::End;
    out.push_back(std::move(end));
    return true;
  }
  ScriptCommand command;
  command.line = line;
  if (!ParseLine(words, command, error)) return false;
  out.push_back(std::move(command));
  return true;
}

// Fills in the command as it goes, so after a false result it may be half set and has to be
// dropped, as ParseInto does. The kind and the fields it uses must agree with the list at
// CommandKind.
bool ScriptParser::ParseLine(const ScriptLine& words, ScriptCommand& command, std::string& error) const {
  const std::string& verb = words.quoted(0) ? std::string() : words.word(0);
  if (verb == "step" || verb == "wait") {
    if (words.size() != 2) return Usage(error, verb == "step" ? "step FRAMES" : "wait SECONDS");
    if (verb == "step") {
      auto frames = ValueText::ParseInt(words.word(1));
      if (!frames || *frames < 0) {
        error = "expected a frame count of 0 or more, not '" + words.word(1) + "'";
        return false;
      }
      command.kind = CommandKind::Step;
      command.frames = *frames;
    } else {
      auto seconds = ValueText::ParseFloat(words.word(1));
      // Zero and the limit itself are both accepted.
      if (!seconds || *seconds < 0 || *seconds > kMaxWaitSeconds) {
        error = "expected seconds from 0 to " + std::to_string(static_cast<int>(kMaxWaitSeconds)) + ", not '" +
                words.word(1) + "'";
        return false;
      }
      command.kind = CommandKind::Wait;
      // The length is stored in seconds in number; frames is not set for a wait.
      command.number = *seconds;
    }
    return true;
  }
  if (verb == "load") {
    if (words.size() != 2) return Usage(error, "load SCENE");
    command.kind = CommandKind::Load;
    command.text = words.word(1);
    return true;
  }
  if (verb == "call") return ParseCall(words, command, error);
  if (verb == "get" || verb == "set") {
    bool get = verb == "get";
    // A get has nothing after the field, so the count is exact. A set takes the rest of the line
    // as its value, which may hold several words, so only a minimum applies.
    if (get ? words.size() != 3 : words.size() < 4)
      return Usage(error, get ? "get PATH Class.field" : "set PATH Class.field VALUE");
    command.kind = get ? CommandKind::Get : CommandKind::Set;
    command.path = words.word(1);
    // Kept as written, with any quotes still in place.
    if (!get) command.text = std::string(words.Rest(3));
    // Must come before the read-only check, which uses the field and the member name set by this
    // call.
    if (!ParseField(words.word(2), command, error)) return false;
    if (!get && command.field->readOnly) {
      error = "field " + command.member + " is read-only";
      return false;
    }
    return true;
  }
  if (verb == "position" || verb == "rotation") {
    if (words.size() != 2) return Usage(error, verb == "position" ? "position PATH" : "rotation PATH");
    command.kind = CommandKind::Transform;
    command.path = words.word(1);
    command.text = verb;
    return true;
  }
  if (verb == "clock") {
    if (words.size() != 1) return Usage(error, "clock");
    command.kind = CommandKind::Clock;
    return true;
  }
  if (verb == "active") {
    if (words.size() != 2) return Usage(error, "active PATH");
    command.kind = CommandKind::Active;
    command.path = words.word(1);
    return true;
  }
  if (verb == "expect") return ParseExpect(words, command, error);
  if (verb == "pref") return ParsePref(words, command, error);
  if (verb == "network") {
    command.kind = CommandKind::Network;
    return ReadOnOff(words, command, "network on|off", error);
  }
  if (verb == "mobile") {
    command.kind = CommandKind::Mobile;
    return ReadOnOff(words, command, "mobile on|off", error);
  }
  if (verb == "app") {
    static constexpr const char* kUsage = "app background|foreground|lowmemory";
    if (words.size() != 2) return Usage(error, kUsage);
    const std::string what = words.word(1);
    if (what != "background" && what != "foreground" && what != "lowmemory") {
      error = "expected background, foreground or lowmemory, not '" + what + "'";
      return false;
    }
    command.kind = CommandKind::App;
    command.text = what;
    return true;
  }
  if (verb == "timescale") {
    // The bare verb reads the scale, and one argument sets it.
    if (words.size() == 1) {
      command.kind = CommandKind::TimescaleGet;
      return true;
    }
    if (words.size() != 2) return Usage(error, "timescale [SCALE]");
    auto scale = ValueText::ParseFloat(words.word(1));
    if (!scale || *scale < 0) {
      error = "expected a time scale of 0 or more, not '" + words.word(1) + "'";
      return false;
    }
    command.kind = CommandKind::TimescaleSet;
    command.number = *scale;
    return true;
  }
  if (verb == "print") {
    command.kind = CommandKind::Print;
    // With nothing after the verb, Rest gives an empty view and the command prints an empty text.
    // Quotes in the text are kept.
    command.text = std::string(words.Rest(1));
    return true;
  }
  if (verb == "ads") return ParseAds(words, command, error);
  if (verb == "gui") return ParseGui(words, command, error);
  if (verb == "click" || verb == "press" || verb == "release") {
    if (words.size() != 2) return Usage(error, "click PATH | press PATH | release PATH");
    command.kind = CommandKind::Pointer;
    command.path = words.word(1);
    command.text = verb;
    return true;
  }
  if (verb == "tap") {
    if (words.size() != 2) return Usage(error, "tap PATH");
    command.kind = CommandKind::Pointer;
    command.path = words.word(1);
    command.text = verb;
    return true;
  }
  if (verb == "drag") {
    if (words.size() != 4) return Usage(error, "drag PATH FROM TO");
    command.kind = CommandKind::Pointer;
    command.path = words.word(1);
    command.text = verb;
    // Word 2 is where the drag starts and goes to number; word 3 is where it ends and goes to
    // number2. "drag Slider 0.25 0.75" stores 0.25 and 0.75, and a drag backwards is just as
    // valid.
    for (int i : {2, 3}) {
      const std::string& word = words.word(static_cast<std::size_t>(i));
      char* end = nullptr;
      const float value = std::strtof(word.c_str(), &end);
      // An empty quoted word needs its own test, because strtof reads nothing from it, leaves end
      // on the terminator and returns 0. Text after the number leaves *end non-zero. The negated
      // range test also refuses NaN, for which every comparison is false.
      if (word.empty() || *end != '\0' || !(value >= 0.0f && value <= 1.0f)) {
        error = "expected a fraction from 0 to 1 across the widget, not '" + word + "'";
        return false;
      }
      (i == 2 ? command.number : command.number2) = value;
    }
    return true;
  }
  if (verb == "key") {
    if (words.size() != 3) return Usage(error, "key NAME down|up");
    auto key = engine::input::KeyFromName(words.word(1));
    if (!key) {
      error = "unknown key '" + words.word(1) + "'";
      return false;
    }
    if (words.word(2) != "down" && words.word(2) != "up") {
      error = "expected down or up, not '" + words.word(2) + "'";
      return false;
    }
    command.kind = CommandKind::Key;
    // The key shares the float field with other commands; a float holds whole numbers up to
    // 16777216 exactly.
    command.number = static_cast<float>(static_cast<int>(*key));
    command.flag = words.word(2) == "down";
    return true;
  }
  if (verb == "touch") {
    if (words.size() != 5) return Usage(error, "touch down|move|up FINGER X Y");
    const std::string& phase = words.word(1);
    if (phase != "down" && phase != "move" && phase != "up") {
      error = "expected down, move or up, not '" + phase + "'";
      return false;
    }
    auto finger = ValueText::ParseInt(words.word(2));
    auto x = ValueText::ParseFloat(words.word(3));
    auto y = ValueText::ParseFloat(words.word(4));
    // All three numbers are checked together and share one message. Only the finger has a lower
    // bound; X and Y may be negative.
    if (!finger || *finger < 0 || !x || !y) {
      error = "expected a finger number of 0 or more and a screen point X Y in pixels";
      return false;
    }
    command.kind = CommandKind::Touch;
    command.text = phase;
    // The finger number travels in frames, which has no other use for a touch.
    command.frames = *finger;
    command.numbers = {*x, *y};
    return true;
  }
  if (verb == "screen") {
    if (words.size() != 3) return Usage(error, "screen WIDTH HEIGHT");
    auto w = ValueText::ParseFloat(words.word(1));
    auto h = ValueText::ParseFloat(words.word(2));
    // Written as a negated comparison so that NaN is refused too. Fractions such as 800.5 pass.
    if (!w || !h || !(*w >= 1) || !(*h >= 1)) {
      error = "expected a screen size in pixels, at least 1 x 1";
      return false;
    }
    command.kind = CommandKind::Screen;
    command.numbers = {*w, *h};
    return true;
  }
  if (verb == "axis") {
    if (words.size() != 3) return Usage(error, "axis NAME VALUE");
    auto value = ValueText::ParseFloat(words.word(2));
    if (!value) {
      error = "expected a number, not '" + words.word(2) + "'";
      return false;
    }
    command.kind = CommandKind::Axis;
    // The name is not checked while parsing, and neither is the range of the value.
    command.text = words.word(1);
    command.number = *value;
    return true;
  }
  if (verb == "button") {
    if (words.size() != 3) return Usage(error, "button NAME down|up");
    if (words.word(2) != "down" && words.word(2) != "up") {
      error = "expected down or up, not '" + words.word(2) + "'";
      return false;
    }
    command.kind = CommandKind::Button;
    command.text = words.word(1);
    command.flag = words.word(2) == "down";
    return true;
  }
  // A quoted first word ends up here as well, since it was treated as an empty verb; the message
  // still shows its text.
  error = "unknown command '" + words.word(0) + "'";
  return false;
}

// Resolves the operation first, because its argument kind decides how the words from index 3 on
// are read.
bool ScriptParser::ParseCall(const ScriptLine& words, ScriptCommand& command, std::string& error) const {
  constexpr const char* kUsage = "call PATH Class.Operation [ARGUMENT] | call PATH SetActive true|false";
  if (words.size() < 3) return Usage(error, kUsage);
  command.path = words.word(1);
  command.member = words.word(2);
  // This name has no dot, so it has to be caught before ParseMember, which would refuse it as not
  // being Class.member.
  if (command.member == "SetActive") {
    if (words.size() != 4) return Usage(error, "call PATH SetActive true|false");
    command.kind = CommandKind::SetActive;
    return ReadBool(words.word(3), command.flag, error);
  }
  std::string name;
  if (!ParseMember(command.member, command, name, error)) return false;
  // Overloads differ in taking an argument: the written argument picks one.
  command.operation = command.cls->FindOperation(name, words.size() > 3);
  if (!command.operation) {
    error = "class " + command.cls->name + " has no operation '" + name + "'";
    return false;
  }
  command.kind = CommandKind::Call;
  engine::ArgKind kind = command.operation->argument;
  if (kind == engine::ArgKind::None) {
    if (words.size() > 3) {
      error = "wrong number of arguments: operation " + command.member + " takes no argument";
      return false;
    }
    return true;
  }
  if (words.size() < 4) {
    error = "wrong number of arguments: operation " + command.member + " needs a " + engine::ArgKindName(kind) +
            " argument";
    return false;
  }
  // These kinds are a single word, so anything further is an error: "call Door Gate.Open 1 2" has
  // five words and is reported as 2 arguments. The other kinds take the rest of the line, blanks
  // included.
  if (words.size() > 4 &&
      (kind == engine::ArgKind::Bool || kind == engine::ArgKind::Int || kind == engine::ArgKind::Float)) {
    error = "wrong number of arguments: operation " + command.member + " takes one " + engine::ArgKindName(kind) +
            " argument, not " + std::to_string(words.size() - 3);
    return false;
  }
  std::string_view rest = words.Rest(3);
  // Only the path is stored. It is looked up when the command runs, since the object may not exist
  // yet while the script is parsed.
  if (kind == engine::ArgKind::Object) {
    command.text = ValueText::Unquote(rest);
    return true;
  }
  std::string argumentError;
  // The reason is collected separately so that the message can put the name of the operation in
  // front of it.
  auto argument = ValueText::ParseArgument(kind, rest, argumentError);
  if (!argument) {
    error = "argument of " + command.member + ": " + argumentError;
    return false;
  }
  command.argument = std::move(*argument);
  return true;
}

// The fixed words such as pref, ads and log are tried first, and only then is word 1 taken as an
// object path. The forms with a path are tried from the most specific to the general Class.field.
bool ScriptParser::ParseExpect(const ScriptLine& words, ScriptCommand& command, std::string& error) const {
  if (words.size() < 3) return Usage(error, kExpectUsage);
  // Quoting tells an object from a fixed word: expect "log" exists looks for an object named log,
  // while expect log exists searches the log for "exists".
  const std::string& what = words.quoted(1) ? std::string() : words.word(1);
  if (what == "pref") {
    if (words.size() < 4) return Usage(error, "expect pref KEY VALUE");
    command.kind = CommandKind::ExpectPref;
    command.key = words.word(2);
    command.text = std::string(words.Rest(3));
    std::string_view value = command.text;
    // A leading type is cut only from the view that is checked, so for "int 3" the check sees "3"
    // while command.text keeps the full description.
    for (const char* type : {"int ", "float "})
      if (value.substr(0, std::strlen(type)) == type) value.remove_prefix(std::strlen(type));
    return CheckComparison(value, error);
  }
  if (what == "ads") {
    const std::string& check = words.word(2);
    if (check == "calls") {
      if (words.size() < 4) return Usage(error, "expect ads calls CALL...");
      command.kind = CommandKind::ExpectAdsCalls;
      // Each word is one expected call, so a call with blanks in it must be quoted here. The call
      // and nocall forms take the rest of the line instead and need no quotes.
      for (std::size_t i = 3; i < words.size(); ++i) command.words.push_back(words.word(i));
      return true;
    }
    if (check != "call" && check != "nocall") {
      error = "unknown ads check '" + check +
              "'; usage: expect ads call CALL | expect ads nocall CALL | expect ads calls CALL...";
      return false;
    }
    if (words.size() < 4) return Usage(error, "expect ads call|nocall CALL");
    command.kind = check == "call" ? CommandKind::ExpectAdsCall : CommandKind::ExpectAdsNoCall;
    command.text = ValueText::Unquote(words.Rest(3));
    return true;
  }
  if (what == "log" || what == "nolog") {
    command.kind = what == "log" ? CommandKind::ExpectLog : CommandKind::ExpectNoLog;
    // The initial count check guarantees a word 2, and the needle may hold blanks without being
    // quoted.
    command.text = ValueText::Unquote(words.Rest(2));
    return true;
  }
  if (what == "logcount") {
    if (words.size() < 4) return Usage(error, "expect logcount COUNT TEXT");
    auto count = ValueText::ParseInt(words.word(2));
    if (!count || *count < 0) {
      error = "expected a count of 0 or more, not '" + words.word(2) + "'";
      return false;
    }
    command.kind = CommandKind::ExpectLogCount;
    command.frames = *count;
    command.text = ValueText::Unquote(words.Rest(3));
    return true;
  }
  if (what == "logorder") {
    // Four words mean at least two needles, as an order needs two things to compare.
    if (words.size() < 4) return Usage(error, "expect logorder TEXT TEXT...");
    command.kind = CommandKind::ExpectLogOrder;
    for (std::size_t i = 2; i < words.size(); ++i) command.words.push_back(words.word(i));
    return true;
  }
  if (what == "timescale") {
    command.kind = CommandKind::ExpectTimescale;
    command.text = std::string(words.Rest(2));
    // Here a plain value is checked at once, because a time scale is known to be a number; the
    // value of a field has to wait until the command runs.
    if (!NumericCheck::LooksLikeComparison(command.text) && !ValueText::ParseFloat(command.text)) {
      error = "expected a time scale or a comparison, not '" + command.text + "'";
      return false;
    }
    return CheckComparison(command.text, error);
  }
  if (what == "refused") {
    if (words.size() != 4) return Usage(error, "expect refused click|press|release PATH");
    const std::string& verb = words.word(2);
    if (verb != "click" && verb != "press" && verb != "release") {
      error = "expected click, press or release, not '" + verb + "'";
      return false;
    }
    command.kind = CommandKind::ExpectRefused;
    command.text = verb;
    command.path = words.word(3);
    return true;
  }
  command.path = words.word(1);
  // The exact count matters: "expect Door exists now" does not match here, goes on to ParseField
  // and is refused there for lacking a dot.
  if (words.size() == 3 && !words.quoted(2) && (words.word(2) == "exists" || words.word(2) == "missing")) {
    command.kind = CommandKind::ExpectExists;
    command.flag = words.word(2) == "exists";
    return true;
  }
  // Tested before Class.field, since "position.x" has the same shape and would otherwise be looked
  // up as a class named position.
  if (!words.quoted(2) && IsTransformMember(words.word(2))) {
    if (words.size() < 4)
      return Usage(error, "expect PATH position|localposition|rotation|localrotation[.x|.y|.z] VALUE");
    command.kind = CommandKind::ExpectTransform;
    command.member = words.word(2);
    command.text = std::string(words.Rest(3));
    // Without an axis the member stands for several numbers, and a comparison such as a
    // greater-than has one number to test. "rotation" with a comparison is refused, while
    // "rotation.y" goes on to the check below.
    if (command.member.find('.') == std::string::npos && NumericCheck::LooksLikeComparison(command.text)) {
      error = "a comparison needs one axis: " + command.member + ".x, .y or .z";
      return false;
    }
    return CheckComparison(command.text, error);
  }
  if (words.word(2) == "active" && !words.quoted(2)) {
    if (words.size() != 4) return Usage(error, "expect PATH active true|false");
    command.kind = CommandKind::ExpectActive;
    return ReadBool(words.word(3), command.flag, error);
  }
  if (words.size() < 4) return Usage(error, kExpectUsage);
  command.kind = CommandKind::ExpectField;
  command.text = std::string(words.Rest(3));
  if (!ParseField(words.word(2), command, error)) return false;
  return CheckComparison(command.text, error);
}

// Words after the type are taken together as the value of a set, so a string may hold blanks
// without quotes.
bool ScriptParser::ParsePref(const ScriptLine& words, ScriptCommand& command, std::string& error) const {
  if (words.size() < 2) return Usage(error, kPrefUsage);
  const std::string& what = words.word(1);
  if (what == "get") {
    if (words.size() != 3) return Usage(error, "pref get KEY");
    command.kind = CommandKind::PrefGet;
    command.key = words.word(2);
    return true;
  }
  if (what == "erase" || what == "save") {
    if (words.size() != 2) return Usage(error, what == "erase" ? "pref erase" : "pref save");
    command.kind = what == "erase" ? CommandKind::PrefErase : CommandKind::PrefSave;
    return true;
  }
  if (what != "set") {
    error = "unknown pref command '" + what + "'; usage: " + kPrefUsage;
    return false;
  }
  // An empty string has to be written as a pair of quotes, because leaving the value out gives
  // only four words.
  if (words.size() < 5) return Usage(error, "pref set KEY int|float|string VALUE");
  command.kind = CommandKind::PrefSet;
  command.key = words.word(2);
  const std::string& type = words.word(3);
  // For int and float too the complete rest goes to the reader, so extra words are not dropped
  // unnoticed.
  std::string_view value = words.Rest(4);
  if (type == "int") {
    auto i = ValueText::ParseInt(value);
    if (!i) {
      error = "expected a 32-bit integer, not '" + std::string(value) + "'";
      return false;
    }
    command.prefValue = *i;
  } else if (type == "float") {
    auto f = ValueText::ParseFloat(value);
    if (!f) {
      error = "expected a number, not '" + std::string(value) + "'";
      return false;
    }
    command.prefValue = *f;
  } else if (type == "string") {
    command.prefValue = ValueText::Unquote(value);
  } else {
    error = "expected a preference type int, float or string, not '" + type + "'";
    return false;
  }
  return true;
}

bool ScriptParser::ParseAds(const ScriptLine& words, ScriptCommand& command, std::string& error) const {
  // Only the exact two-word forms are matched; a longer line that starts the same way is treated
  // as a fill.
  if (words.size() == 2 && (words.word(1) == "calls" || words.word(1) == "clear")) {
    command.kind = words.word(1) == "calls" ? CommandKind::AdsCalls : CommandKind::AdsClear;
    return true;
  }
  if (words.size() < 4) {
    // Usage takes a C string, so the joined text is held in a local while its characters are
    // copied into the error.
    const std::string usage = std::string(engine::ads::AdFill::Usage()) + " | ads calls | ads clear";
    return Usage(error, usage.c_str());
  }
  command.kind = CommandKind::AdsFill;
  command.words = {words.word(1), words.word(2), words.word(3)};
  // The error text is optional here; whether the setting accepts its absence is left to the check
  // below.
  command.text = words.size() > 4 ? ValueText::Unquote(words.Rest(4)) : std::string();
  // The same check the networks make when the command runs, on a fill of its own.
  engine::ads::AdFill check;
  // Set supplies both the result and the error, and the object is discarded. The command keeps the
  // words to apply them when it runs.
  return check.Set(command.words[0], command.words[1], command.words[2], command.text, error);
}

bool ScriptParser::ParseGui(const ScriptLine& words, ScriptCommand& command, std::string& error) const {
  if (words.size() == 2 && words.word(1) == "buttons") {
    command.kind = CommandKind::GuiButtons;
    return true;
  }
  // Names the unknown word in the error. The known words with a wrong count, such as "gui press"
  // alone or "gui buttons x", pass by and get the plain usage below.
  if (words.size() >= 2 && words.word(1) != "press" && words.word(1) != "buttons") {
    error = "unknown gui command '" + words.word(1) + "'; usage: " + kGuiUsage;
    return false;
  }
  // The size is tested first because a bare "gui" has no word 1 to read.
  if (words.size() < 3 || words.word(1) != "press") return Usage(error, kGuiUsage);
  command.kind = CommandKind::GuiPress;
  command.text = ValueText::Unquote(words.Rest(2));
  return true;
}

// Splits at the first dot: "Door.speed" gives class "Door" and member "speed", and "A.b.c" gives
// "A" and "b.c". An empty half, as in ".speed" or "Door.", is refused. Whether the class has such
// a member is for the caller to check.
bool ScriptParser::ParseMember(const std::string& text, ScriptCommand& command, std::string& member,
                               std::string& error) const {
  std::size_t dot = text.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
    error = "expected Class.member, not '" + text + "'";
    return false;
  }
  std::string className = text.substr(0, dot);
  command.cls = registry_.Find(className);
  if (!command.cls) {
    error = "unknown class '" + className + "'";
    return false;
  }
  // ParseCall passes command.member itself as text, so this can assign a string to itself, which
  // is harmless. For that reason member must not be changed before text has been used.
  command.member = text;
  member = text.substr(dot + 1);
  return true;
}

// The class has to be found first, as the field is searched for in it. On success cls, field and
// member are all set, and callers may use the field without a null check.
bool ScriptParser::ParseField(const std::string& text, ScriptCommand& command, std::string& error) const {
  std::string name;
  if (!ParseMember(text, command, name, error)) return false;
  command.field = command.cls->FindField(name);
  if (!command.field) {
    error = "class " + command.cls->name + " has no field '" + name + "'";
    return false;
  }
  return true;
}

}  // namespace runner
