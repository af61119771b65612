#include "platform/ui/ValueEvent.h"

#include "platform/core/ComponentRegistry.h"

namespace engine::ui::detail {

using nlohmann::json;

void ValueEventCalls::Run(const Value& value) const {
  // Index loop: a call may change the list; calls added now first run next time.
  const auto& list = calls.wired();
  std::size_t count = list.size();
  for (std::size_t i = 0; i < count && i < list.size(); ++i) {
    if (i < dynamic.size() && dynamic[i]) {
      WiredCall call = list[i];
      call.argument = value;
      EventList::Run(call);
    } else {
      EventList::Run(list[i]);
    }
  }
}

namespace {

json Placeholder(ArgKind kind) {
  switch (kind) {
    case ArgKind::Bool: return false;
    case ArgKind::Int: return 0;
    case ArgKind::Float: return 0.0;
    default: return "";
  }
}

// True when the entry leaves out its argument and its operation takes one of `kind`.
bool TakesEventValue(const json& entry, ArgKind kind, const FieldContext& ctx) {
  if (!entry.is_object() || entry.contains("argument")) return false;
  auto operation = entry.find("operation");
  if (operation == entry.end() || !operation->is_string()) return false;
  auto component = entry.find("component");
  if (component == entry.end()) return kind == ArgKind::Bool && operation->get<std::string>() == "SetActive";
  if (!component->is_string() || !ctx.registry) return false;
  const ClassInfo* cls = ctx.registry->Find(component->get<std::string>());
  const OperationInfo* op = cls ? cls->FindOperation(operation->get<std::string>()) : nullptr;
  return op && op->argument == kind;
}

}  // namespace

bool ValueEventCalls::Read(const json& j, ArgKind kind, FieldContext& ctx) {
  // The shared event-list reader does the checking; dynamic entries get a placeholder argument of
  // the right kind so that it accepts them, and are flagged here by index.
  json filled = j;
  std::vector<bool> flags;
  if (filled.is_array()) {
    flags.resize(filled.size(), false);
    for (std::size_t i = 0; i < filled.size(); ++i)
      if (TakesEventValue(filled[i], kind, ctx)) {
        filled[i]["argument"] = Placeholder(kind);
        flags[i] = true;
      }
  }
  EventList read;
  if (!FieldTraits<EventList>::Read(filled, read, ctx)) return false;
  for (std::size_t i = 0; i < flags.size(); ++i)
    if (flags[i]) read.wired()[i].argument = std::monostate{};
  calls.wired() = std::move(read.wired());
  dynamic = std::move(flags);
  return true;
}

json ValueEventCalls::Write() const {
  json out = FieldTraits<EventList>::Write(calls);
  for (std::size_t i = 0; i < out.size() && i < dynamic.size(); ++i)
    if (dynamic[i]) out[i].erase("argument");
  return out;
}

json ValueEventCalls::BoolSchema() {
  json call = {{"type", "object"},
               {"properties",
                {{"target", {{"$ref", "#/$defs/reference"}}},
                 {"component", {{"type", "string"}}},
                 {"operation", {{"type", "string"}}},
                 {"argument", json::object()}}},
               {"required", {"target", "operation"}},
               {"additionalProperties", false}};
  return {{"type", "array"}, {"items", call}};
}

}  // namespace engine::ui::detail
