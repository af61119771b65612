#pragma once

#include <string_view>

namespace engine {
class Component;
}

namespace game {

// The one warning a relay writes when a designer-set reference it needs is empty:
// "Class.field is not set on 'Path/Of/Object': consequence".
class MissingReference {
 public:
  static void Report(const engine::Component& owner, std::string_view field, std::string_view consequence);
};

}  // namespace game
