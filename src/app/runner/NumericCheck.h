#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace runner {

// A comparison that a script check makes on a number: "< 5", "<= 5", "> 5", ">= 5", "in 2..4"
// (both ends included). Plain values are not comparisons; checks compare them as they always did.
class NumericCheck {
 public:
  enum class Op { Less, LessOrEqual, Greater, GreaterOrEqual, Between };

  // The comparison written in `text`, or nullopt when the text is no comparison. A text that starts
  // like one but does not read (a missing or non-finite bound, a range whose low end is above its
  // high end) is an error: nullopt with `error` set.
  static std::optional<NumericCheck> Parse(std::string_view text, std::string& error);
  // Whether `text` starts like a comparison ("<", ">", "in ").
  static bool LooksLikeComparison(std::string_view text);

  bool Holds(double value) const;
  // As a script writes it: "< 5", "in 2..4".
  std::string Text() const;

 private:
  Op op_ = Op::Less;
  double low_ = 0;
  double high_ = 0;
};

}  // namespace runner
