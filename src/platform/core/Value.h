#pragma once

#include <string>
#include <variant>

#include "platform/core/Handle.h"

namespace engine {

class SceneObject;
class Component;

// An object argument of an event-list call: a scene object, or a component and its object.
struct ObjectRef {
  Handle<SceneObject> object;
  Handle<Component> component;
  bool operator==(const ObjectRef&) const = default;
};

// The fixed argument of a wired event-list call, and the argument the runner passes to `call`.
using Value = std::variant<std::monostate, bool, int, float, std::string, ObjectRef>;

enum class ArgKind { None, Bool, Int, Float, String, Object };

const char* ArgKindName(ArgKind kind);

}  // namespace engine
