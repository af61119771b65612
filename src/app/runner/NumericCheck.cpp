/*
 * Turns a comparison text into an operator with bounds, tests numbers against it and writes it
 * back as text. Parse returns nullopt in two cases: `error` is left alone when the text is no
 * comparison, and set when it starts like one but does not read. A caller that tells them apart by
 * `error` must pass it in empty. One-sided operators store their bound in both fields, and Holds
 * and Text then read low_.
 */
#include "app/runner/NumericCheck.h"

#include <cmath>

#include <fmt/format.h>

#include "app/runner/ValueText.h"

namespace runner {

namespace {

std::string_view Trim(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::optional<double> ReadBound(std::string_view text) {
  auto value = ValueText::ParseFloat(Trim(text));
  if (!value) return std::nullopt;
  return static_cast<double>(*value);
}

}  // namespace

// Trimming removes the space after a lone "in", so that word counts as a plain value, while "in
// 2..4" is a comparison.
bool NumericCheck::LooksLikeComparison(std::string_view text) {
  text = Trim(text);
  return (!text.empty() && (text.front() == '<' || text.front() == '>')) ||
         (text.size() > 3 && text.substr(0, 3) == "in ");
}

std::optional<NumericCheck> NumericCheck::Parse(std::string_view text, std::string& error) {
  text = Trim(text);
  if (!LooksLikeComparison(text)) return std::nullopt;
  NumericCheck check;
  if (text.substr(0, 3) == "in ") {
    std::string_view range = Trim(text.substr(3));
    // The first ".." splits the range: "2..4" gives "2" and "4". Without dots both bounds stay
    // empty and the error below is reported.
    std::size_t dots = range.find("..");
    std::optional<double> low, high;
    if (dots != std::string_view::npos) {
      low = ReadBound(range.substr(0, dots));
      high = ReadBound(range.substr(dots + 2));
    }
    if (!low || !high) {
      error = "expected a range LOW..HIGH of numbers, not '" + std::string(range) + "'";
      return std::nullopt;
    }
    // Equal ends are allowed: "in 3..3" holds for exactly 3.
    if (*low > *high) {
      error = "the range '" + std::string(range) + "' is empty: its low end is above its high end";
      return std::nullopt;
    }
    check.op_ = Op::Between;
    check.low_ = *low;
    check.high_ = *high;
    return check;
  }
  // For "<= 5" the length is 2 and " 5" is left as the bound. A lone "<" has length 1 and leaves
  // an empty bound, which is reported as an error.
  std::size_t opLength = text.size() > 1 && text[1] == '=' ? 2 : 1;
  bool less = text.front() == '<';
  check.op_ = opLength == 2 ? (less ? Op::LessOrEqual : Op::GreaterOrEqual) : (less ? Op::Less : Op::Greater);
  std::optional<double> bound = ReadBound(text.substr(opLength));
  if (!bound) {
    error = "expected a number after '" + std::string(text.substr(0, opLength)) + "', not '" +
            std::string(Trim(text.substr(opLength))) + "'";
    return std::nullopt;
  }
  check.low_ = check.high_ = *bound;
  return check;
}

bool NumericCheck::Holds(double value) const {
  // NaN satisfies no comparison, whichever operator was read.
  if (std::isnan(value)) return false;
  switch (op_) {
    case Op::Less: return value < low_;
    case Op::LessOrEqual: return value <= low_;
    case Op::Greater: return value > low_;
    case Op::GreaterOrEqual: return value >= low_;
    case Op::Between: return value >= low_ && value <= high_;
  }
  return false;
}

std::string NumericCheck::Text() const {
  switch (op_) {
    case Op::Less: return fmt::format("< {}", low_);
    case Op::LessOrEqual: return fmt::format("<= {}", low_);
    case Op::Greater: return fmt::format("> {}", low_);
    case Op::GreaterOrEqual: return fmt::format(">= {}", low_);
    case Op::Between: return fmt::format("in {}..{}", low_, high_);
  }
  return {};
}

}  // namespace runner
