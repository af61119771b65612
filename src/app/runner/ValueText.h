#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Value.h"

namespace runner {

// Conversions between script text and the engine's JSON values and call arguments.
class ValueText {
 public:
  // Absolute tolerance of a comparison where either side is a float.
  static constexpr double kFloatTolerance = 1e-4;

  // The text as JSON, or as a JSON string holding the text when it is not valid JSON.
  static nlohmann::json ParseJsonOrText(std::string_view text);
  // The text without one pair of surrounding double quotes; JSON escapes inside them are decoded.
  static std::string Unquote(std::string_view text);

  // Compact JSON with floats in the shortest form that reads back to the same float.
  static std::string Format(const nlohmann::json& value);
  // Numbers compare within kFloatTolerance unless both are integers; everything else exactly.
  static bool Matches(const nlohmann::json& actual, const nlohmann::json& expected);
  // The same with another tolerance for floats.
  static bool MatchesWithin(const nlohmann::json& actual, const nlohmann::json& expected, double tolerance);

  // Whole-text parses: no sign of trailing garbage, no leading spaces.
  static std::optional<int> ParseInt(std::string_view text);
  static std::optional<float> ParseFloat(std::string_view text);  // finite only
  static std::optional<bool> ParseBool(std::string_view text);    // "true" or "false"
  static std::optional<bool> ParseOnOff(std::string_view text);   // "on" or "off"

  // A call argument of kind Bool, Int, Float or String; nullopt with `error` set when the text
  // does not read as that kind. Object arguments name paths, resolved when the call runs.
  static std::optional<engine::Value> ParseArgument(engine::ArgKind kind, std::string_view text, std::string& error);
};

}  // namespace runner
