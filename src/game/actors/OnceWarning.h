#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
}

namespace game {

// Warnings a component writes once per subject for its life: "Class on 'Path': WHY".
class OnceWarning {
 public:
  // Writes the line unless one with the same `subject` was written already.
  void Warn(const engine::Component& owner, std::string_view subject, std::string_view why);

 private:
  std::vector<std::string> subjects_;
};

}  // namespace game
