#pragma once

#include <string>
#include <string_view>

namespace engine {
class Component;
class Engine;
struct FieldInfo;
}  // namespace engine

namespace runner {

// A designer field written from text, the way a script's `set` and the scene inspector write it:
// the text as JSON (a string field takes plain text as written), read through the field's content
// reader with references resolved from the scene root. A value that does not read leaves the field
// as it was; `error` then reads like a content error ("at /1: expected a number").
bool SetFieldFromText(engine::Engine& engine, engine::Component& component, const engine::FieldInfo& field,
                      std::string_view text, std::string& error);

}  // namespace runner
