#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorController.h"
#include "platform/content/ContentError.h"

namespace engine {

class HookRegistry;

// Checks the JSON of one controller asset and turns it into an AnimatorController: shape, unknown
// keys, names, references between states and parameters, hook classes and their field values.
// The format is described in docs/animation.md.
class AnimatorControllerParser {
 public:
  // `file` is the path relative to the content folder, used in every error.
  AnimatorControllerParser(const HookRegistry& hooks, std::string file) : hooks_(hooks), file_(std::move(file)) {}

  // On failure `out` is left as it was and `error` names the file, the JSON pointer and the fault.
  bool Parse(const nlohmann::json& document, AnimatorController& out, ContentError& error) const;

 private:
  const HookRegistry& hooks_;
  std::string file_;
};

}  // namespace engine
