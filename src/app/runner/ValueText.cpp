/*
 * Turns script text into JSON values and engine call arguments, prints JSON back as compact text,
 * and compares JSON values with some slack for floats. Format and MatchesWithin recurse through
 * arrays and objects, so a number follows the same rule at any depth. Text that does not parse is
 * either kept as a string or answered with nullopt, depending on the method. No state is kept
 * between calls, so they may come in any order.
 */
#include "app/runner/ValueText.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include <fmt/format.h>

#include "platform/content/JsonFile.h"

namespace runner {

using nlohmann::json;

namespace {

std::string FormatFloat(double value) {
  if (!std::isfinite(value)) return "null";  // JSON has no infinities or NaN
  // A value that survives the trip through float is printed as one: 0.1f widened to double is
  // 0.10000000149011612, yet comes out as 0.1. Other doubles keep their full precision.
  float single = static_cast<float>(value);
  std::string text = static_cast<double>(single) == value ? fmt::format("{}", single) : fmt::format("{}", value);
  // Keep a float recognisable as one, as JSON writers do: 1.0, not 1.
  if (text.find_first_of(".e") == std::string::npos) text += ".0";
  return text;
}

// With the replace handler, invalid UTF-8 turns into the replacement character; the default
// handler would throw.
std::string DumpString(const std::string& text) {
  return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

// A bare word such as hello becomes a JSON string, while 12 becomes a number. The parser's reason
// for a failure is dropped.
json ValueText::ParseJsonOrText(std::string_view text) {
  // The content reader's bounds hold here too: text nested too deeply is not built, only kept as text.
  json parsed;
  engine::ContentError error;
  if (!engine::ParseJson(text, parsed, error)) return json(std::string(text));
  return parsed;
}

std::string ValueText::Unquote(std::string_view text) {
  // The size test stops a single quote character from counting as both the opening and the closing
  // one.
  if (text.size() < 2 || text.front() != '"' || text.back() != '"') return std::string(text);
  json parsed;
  engine::ContentError error;
  if (engine::ParseJson(text, parsed, error) && parsed.is_string()) return parsed.get<std::string>();
  // Quoted text that is not valid JSON, such as "a\d" with its unknown escape, loses only the
  // outer quotes and keeps the backslash.
  return std::string(text.substr(1, text.size() - 2));
}

std::string ValueText::Format(const json& value) {
  switch (value.type()) {
    case json::value_t::number_float: return FormatFloat(value.get<double>());
    case json::value_t::string: return DumpString(value.get<std::string>());
    case json::value_t::array: {
      std::string out = "[";
      for (std::size_t i = 0; i < value.size(); ++i) out += (i ? "," : "") + Format(value[i]);
      return out + "]";
    }
    case json::value_t::object: {
      std::string out = "{";
      bool first = true;
      for (auto it = value.begin(); it != value.end(); ++it) {
        out += (first ? "" : ",") + DumpString(it.key()) + ":" + Format(it.value());
        first = false;
      }
      return out + "}";
    }
    default: return value.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

bool ValueText::Matches(const json& actual, const json& expected) {
  return MatchesWithin(actual, expected, kFloatTolerance);
}

bool ValueText::MatchesWithin(const json& actual, const json& expected, double tolerance) {
  if (actual.is_number() && expected.is_number()) {
    // One float side is enough for the tolerance: 1 matches 1.00005 at 1e-4. A NaN matches
    // nothing, itself included.
    if (actual.is_number_float() || expected.is_number_float())
      return std::fabs(actual.get<double>() - expected.get<double>()) <= tolerance;
    return actual == expected;
  }
  if (actual.type() != expected.type()) return false;
  if (actual.is_array()) {
    if (actual.size() != expected.size()) return false;
    for (std::size_t i = 0; i < actual.size(); ++i)
      if (!MatchesWithin(actual[i], expected[i], tolerance)) return false;
    return true;
  }
  if (actual.is_object()) {
    // With equal sizes, finding each key of `actual` in `expected` proves the key sets equal;
    // without this test an extra expected key would go unnoticed.
    if (actual.size() != expected.size()) return false;
    for (auto it = actual.begin(); it != actual.end(); ++it) {
      auto other = expected.find(it.key());
      if (other == expected.end() || !MatchesWithin(it.value(), *other, tolerance)) return false;
    }
    return true;
  }
  return actual == expected;
}

std::optional<int> ValueText::ParseInt(std::string_view text) {
  int value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  // std::from_chars takes no leading plus sign, so one is skipped here.
  if (!text.empty() && text.front() == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // `ec` catches overflow, as with 2147483648, and `ptr != end` catches trailing text, as in
  // 12abc.
  if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
  return value;
}

std::optional<float> ValueText::ParseFloat(std::string_view text) {
  float value = 0;
  const char* begin = text.data();
  const char* end = text.data() + text.size();
  if (!text.empty() && text.front() == '+') ++begin;
  auto [ptr, ec] = std::from_chars(begin, end, value);
  // std::from_chars accepts inf and nan, hence the finite test.
  if (ec != std::errc() || ptr != end || begin == end || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<bool> ValueText::ParseBool(std::string_view text) {
  if (text == "true") return true;
  if (text == "false") return false;
  return std::nullopt;
}

std::optional<bool> ValueText::ParseOnOff(std::string_view text) {
  if (text == "on") return true;
  if (text == "off") return false;
  return std::nullopt;
}

// `error` is written only on failure. String takes whatever text it gets, and None ignores it.
std::optional<engine::Value> ValueText::ParseArgument(engine::ArgKind kind, std::string_view text, std::string& error) {
  using engine::ArgKind;
  switch (kind) {
    case ArgKind::Bool:
      if (auto b = ParseBool(text)) return engine::Value(*b);
      error = "expected true or false, not '" + std::string(text) + "'";
      return std::nullopt;
    case ArgKind::Int:
      if (auto i = ParseInt(text)) return engine::Value(*i);
      error = "expected a 32-bit integer, not '" + std::string(text) + "'";
      return std::nullopt;
    case ArgKind::Float:
      if (auto f = ParseFloat(text)) return engine::Value(*f);
      error = "expected a number, not '" + std::string(text) + "'";
      return std::nullopt;
    case ArgKind::String: return engine::Value(Unquote(text));
    case ArgKind::None: return engine::Value();
    case ArgKind::Object: break;
  }
  error = "an object argument names a path";
  return std::nullopt;
}

}  // namespace runner
