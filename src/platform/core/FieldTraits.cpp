/*
 * Turns JSON values into engine fields and back: floats and float lists, object and component
 * references, rotations, colours and lists of wired calls. Readers report failure through the
 * FieldContext and store into the field once the whole value has been checked, so bad content
 * leaves the field as it was. References go through the context's resolver and class registry, and
 * the wired-call reader builds on the reference readers. After an object tree is copied, Remap
 * moves a call list's handles over to the copies.
 */
#include "platform/core/FieldTraits.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"

namespace engine {

// Stops at the first key that is not allowed and lists the allowed ones in the message. The scope
// is opened before Fail so that the error is reported at the offending key and not at the object
// around it.
bool FieldContext::OnlyKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const char* what) {
  for (const auto& [key, value] : j.items()) {
    bool known = false;
    for (const char* a : allowed) known = known || key == a;
    if (known) continue;
    std::string list;
    for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
    Scope scope(*this, key);
    return Fail("unknown key in a " + std::string(what) + " (expected one of " + list + ")");
  }
  return true;
}

using nlohmann::json;

json ReferenceResolver::Describe(const SceneObject& object) const { return object.Path(); }

namespace detail {

// The range is checked on the double, before the cast, because converting a double beyond the
// float range is undefined behaviour. For example 1e39 is a valid JSON number but fails here.
bool ReadFloatNumber(const json& j, float& out, FieldContext& ctx) {
  if (!j.is_number()) return ctx.Fail("expected a number");
  double value = j.get<double>();
  if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
    return ctx.Fail("expected a number within the float range (magnitude at most 3.4e38)");
  out = static_cast<float>(value);
  return true;
}

// `count` must be at most 4, the size of the local buffer, and `out` must have room for that many
// floats. A list of any other length is refused, not padded or cut.
bool ReadFloats(const json& j, float* out, int count, FieldContext& ctx) {
  if (!j.is_array() || static_cast<int>(j.size()) != count)
    return ctx.Fail("expected a list of " + std::to_string(count) + " numbers");
  float values[4] = {0, 0, 0, 0};
  for (int i = 0; i < count; ++i) {
    FieldContext::Scope scope(ctx, static_cast<std::size_t>(i));
    if (!ReadFloatNumber(j[i], values[i], ctx)) return false;
  }
  // All or nothing: a list that fails half-way leaves the field as it was.
  std::copy(values, values + count, out);
  return true;
}

// Equal minimum and maximum state the same exact length that ReadFloats enforces.
json FloatArraySchema(int count) {
  return {{"type", "array"}, {"items", {{"type", "number"}}}, {"minItems", count}, {"maxItems", count}};
}

// A JSON null is a valid empty reference and needs no resolver, so success does not mean there is
// an object. Callers that need one must test the handle as well, as the wired-call reader does for
// its target.
bool ReadObjectRef(const json& j, Handle<SceneObject>& out, FieldContext& ctx) {
  if (j.is_null()) {
    out.Reset();
    return true;
  }
  if (!ctx.resolver) return ctx.Fail("references cannot be resolved here");
  std::string error;
  SceneObject* o = ctx.resolver->ResolveObject(j, error);
  if (!o) return ctx.Fail(error.empty() ? "reference does not resolve" : error);
  out = Handle<SceneObject>(o);
  return true;
}

json WriteObjectRef(SceneObject* object) { return object ? json(object->Path()) : json(nullptr); }

// Gives nullptr without a registry or for an unregistered type. ReadComponentRef accepts a null
// class, but the content must then name the class itself.
const ClassInfo* ClassOfType(const FieldContext& ctx, const std::type_info& type) {
  return ctx.registry ? ctx.registry->FindByType(type) : nullptr;
}

// Returns nullptr both for an empty reference and for a failure, so callers must look at `ok` to
// tell them apart. `cls` is the class the field expects. In the plain form `j` is just an object
// reference and `cls` picks the component on it; in the long form the content names the class.
Component* ReadComponentRef(const json& j, const ClassInfo* cls, const char* cppName, FieldContext& ctx, bool& ok) {
  ok = true;
  if (j.is_null()) return nullptr;
  json objectRef = j;
  if (j.is_object() && j.contains("component")) {
    // {"path": ..., "component": "Class"} picks a class other than (derived from) the field's.
    for (auto it = j.begin(); it != j.end(); ++it)
      if (it.key() != "path" && it.key() != "template" && it.key() != "component") {
        FieldContext::Scope scope(ctx, it.key());
        ok = ctx.Fail("unknown key '" + it.key() + "' in a component reference (allowed: path, template, component)");
        return nullptr;
      }
    // The two tests are equal when both keys are present or both are missing, so this one
    // comparison refuses either case.
    if (j.contains("path") == j.contains("template")) {
      ok = ctx.Fail("a component reference names either a \"path\" or a \"template\"");
      return nullptr;
    }
    if (!j["component"].is_string()) {
      FieldContext::Scope scope(ctx, "component");
      ok = ctx.Fail("expected a class name");
      return nullptr;
    }
    const ClassInfo* named = ctx.registry ? ctx.registry->Find(j["component"].get<std::string>()) : nullptr;
    if (!named) {
      FieldContext::Scope scope(ctx, "component");
      ok = ctx.Fail("unknown component class '" + j["component"].get<std::string>() + "'");
      return nullptr;
    }
    // A named class may narrow the field's class but not replace it; otherwise the caller would
    // receive a component of a type its field cannot hold.
    if (cls && !named->IsA(*cls)) {
      FieldContext::Scope scope(ctx, "component");
      ok = ctx.Fail("class '" + named->name + "' is not a " + cls->name);
      return nullptr;
    }
    cls = named;
    // Reduces the long form to what ReadObjectRef takes. {"path": "HUD/Panel", "component": ...}
    // becomes the string "HUD/Panel", while a template keeps its wrapping object so the resolver
    // can tell it from a path.
    objectRef = j.contains("path") ? j["path"] : json(nullptr);
    if (j.contains("template")) objectRef = json{{"template", j["template"]}};
  }
  if (!cls) {
    ok = ctx.Fail(std::string("this reference needs a \"component\" class name (") + cppName + ")");
    return nullptr;
  }
  Handle<SceneObject> object;
  if (!ReadObjectRef(objectRef, object, ctx)) {
    ok = false;
    return nullptr;
  }
  // A null path is an empty reference even when a class was named, and `ok` is still true here.
  if (!object) return nullptr;
  // The first match in component order wins when the object carries several of the class.
  for (auto& c : object->components())
    if (cls->isInstance(*c)) return c.get();
  ok = ctx.Fail("'" + object->Path() + "' has no " + cls->name + " component");
  return nullptr;
}

// The pointer refers to a shared definition, so the schema document that embeds this must have a
// "reference" entry under its "$defs".
json ReferenceSchema() { return {{"$ref", "#/$defs/reference"}}; }

}  // namespace detail

// Writes the long form that ReadComponentRef accepts, with the component's own class, so the
// reference can be read back even where the field's type is not registered.
json WriteComponentRef(const Component* component) {
  if (!component) return nullptr;
  return json{{"path", component->sceneObject().Path()}, {"component", component->className()}};
}

// Content holds a rotation as three Euler angles in degrees, not as four quaternion components, so
// a list of four numbers is refused.
bool FieldTraits<glm::quat>::Read(const json& j, glm::quat& out, FieldContext& ctx) {
  glm::vec3 degrees;
  if (!detail::ReadFloats(j, &degrees[0], 3, ctx)) return false;
  out = Transform::FromEuler(degrees);
  return true;
}

// Different angles can describe one rotation, for example 370 and 10 degrees about an axis, so the
// angles written may differ from those that were read.
json FieldTraits<glm::quat>::Write(const glm::quat& q) {
  glm::vec3 e = Transform::ToEuler(q);
  return json::array({e.x, e.y, e.z});
}

bool FieldTraits<Color>::Read(const json& j, Color& out, FieldContext& ctx) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // Alpha starts opaque because the seven-character form, "#" and six digits, never sets it.
    unsigned r, g, b, a = 255;
    bool ok = (s.size() == 7 && std::sscanf(s.c_str(), "#%2x%2x%2x", &r, &g, &b) == 3) ||
              (s.size() == 9 && std::sscanf(s.c_str(), "#%2x%2x%2x%2x", &r, &g, &b, &a) == 4);
    // The scan alone is too lenient: %2x also takes a sign or skips leading spaces, so "#+1+2+3"
    // would yield three numbers. Testing each character after the "#" rejects such strings.
    for (std::size_t i = 1; ok && i < s.size(); ++i) ok = std::isxdigit(static_cast<unsigned char>(s[i])) != 0;
    if (!ok) return ctx.Fail("expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    // Maps 0..255 to 0..1: "#FF8000" gives red 1, green 128/255 (about 0.502), blue 0 and alpha 1.
    out = {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    return true;
  }
  if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
    // The fourth value stays 1 when the list has three numbers. List values are not clamped, so a
    // channel above 1 is kept as written.
    float c[4] = {1, 1, 1, 1};
    if (!detail::ReadFloats(j, c, static_cast<int>(j.size()), ctx)) return false;
    out = {c[0], c[1], c[2], c[3]};
    return true;
  }
  return ctx.Fail("expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b(, a)]");
}

json FieldTraits<Color>::Write(const Color& c) {
  // Clamping keeps each channel within two hex digits, so values outside 0..1 do not survive
  // writing. Rounding goes to the nearest step: 0.5 becomes 127.5, then 128, written as 80.
  auto channel = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  // Room for "#", eight digits and the terminating zero.
  char buf[10];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", channel(c.r), channel(c.g), channel(c.b), channel(c.a));
  return buf;
}

json FieldTraits<Color>::Schema() { return {{"$ref", "#/$defs/color"}}; }

// Checks and resolves each call completely at load time: target first, then component, operation
// and argument, since each step depends on the one before. The calls gather in a local list, so an
// error in a later entry leaves the calls already in `out` untouched.
bool FieldTraits<EventList>::Read(const json& j, EventList& out, FieldContext& ctx) {
  if (!j.is_array()) return ctx.Fail("expected a list of calls");
  EventList list;
  for (std::size_t i = 0; i < j.size(); ++i) {
    FieldContext::Scope entryScope(ctx, i);
    const json& e = j[i];
    if (!e.is_object()) return ctx.Fail("expected a call {\"target\", \"component\", \"operation\", \"argument\"}");
    for (auto it = e.begin(); it != e.end(); ++it) {
      if (it.key() != "target" && it.key() != "component" && it.key() != "operation" && it.key() != "argument") {
        FieldContext::Scope scope(ctx, it.key());
        return ctx.Fail("unknown key '" + it.key() + "' in a call");
      }
    }
    if (!e.contains("target")) return ctx.Fail("a call needs a \"target\"");
    // A wrong type is reported at the "operation" key, but a missing one at the call itself, as
    // there is no key to point to.
    if (!e.contains("operation") || !e["operation"].is_string()) {
      if (e.contains("operation")) {
        FieldContext::Scope scope(ctx, "operation");
        return ctx.Fail("expected an operation name");
      }
      return ctx.Fail("a call needs an \"operation\"");
    }
    WiredCall call;
    {
      FieldContext::Scope scope(ctx, "target");
      if (!detail::ReadObjectRef(e["target"], call.object, ctx)) return false;
      // ReadObjectRef accepts null, but a call without a target has nothing to run on.
      if (!call.object) return ctx.Fail("a call needs a target object");
    }
    std::string operation = e["operation"].get<std::string>();
    // Bool is the argument kind of SetActive, the case without a component. A component call
    // replaces it with the kind its operation declares.
    ArgKind kind = ArgKind::Bool;
    const ClassInfo* argumentClass = nullptr;
    if (!e.contains("component")) {
      // The operation pointer stays null in this branch, which is how EventList::Run recognises
      // SetActive.
      if (operation != "SetActive") {
        FieldContext::Scope scope(ctx, "operation");
        return ctx.Fail("an object call can only be SetActive; name a \"component\" for '" + operation + "'");
      }
    } else {
      const ClassInfo* cls = nullptr;
      {
        FieldContext::Scope scope(ctx, "component");
        if (!e["component"].is_string()) return ctx.Fail("expected a class name");
        std::string className = e["component"].get<std::string>();
        cls = ctx.registry ? ctx.registry->Find(className) : nullptr;
        if (!cls) return ctx.Fail("unknown component class '" + className + "'");
        for (auto& c : call.object->components())
          if (cls->isInstance(*c)) {
            call.component = Handle<Component>(c.get());
            break;
          }
        if (!call.component) return ctx.Fail("'" + call.object->Path() + "' has no " + className + " component");
      }
      // The lookup is told whether an argument was given, but the operation it returns is still
      // checked against the argument below.
      call.operation = cls->FindOperation(operation, e.contains("argument"));
      if (!call.operation) {
        FieldContext::Scope scope(ctx, "operation");
        return ctx.Fail("class " + cls->name + " has no operation '" + operation + "'");
      }
      kind = call.operation->argument;
      argumentClass = call.operation->argumentClass;
    }
    bool hasArgument = e.contains("argument");
    // Opened even when the argument is missing, so that every failure from here to the end of the
    // entry is reported at "argument".
    FieldContext::Scope argScope(ctx, "argument");
    if (kind == ArgKind::None) {
      if (hasArgument) return ctx.Fail("operation '" + operation + "' takes no argument");
    } else if (!hasArgument) {
      return ctx.Fail(std::string("operation '") + operation + "' needs a " + ArgKindName(kind) + " argument");
    } else {
      const json& a = e["argument"];
      switch (kind) {
        case ArgKind::Bool: {
          // Left unset on purpose: the value is used only after Read has succeeded, and the same
          // holds for the int and float cases.
          bool v;
          if (!FieldTraits<bool>::Read(a, v, ctx)) return false;
          call.argument = v;
          break;
        }
        case ArgKind::Int: {
          int v;
          if (!FieldTraits<int>::Read(a, v, ctx)) return false;
          call.argument = v;
          break;
        }
        case ArgKind::Float: {
          float v;
          if (!FieldTraits<float>::Read(a, v, ctx)) return false;
          call.argument = v;
          break;
        }
        case ArgKind::String: {
          std::string v;
          if (!FieldTraits<std::string>::Read(a, v, ctx)) return false;
          call.argument = v;
          break;
        }
        case ArgKind::Object: {
          ObjectRef ref;
          // An operation that declares an argument class gets a component, found on the referenced
          // object; the object handle is then filled from its owner. Without a class the reference
          // is to the object alone. Null is accepted in both cases and leaves the handles empty.
          if (argumentClass) {
            bool ok = true;
            Component* c = detail::ReadComponentRef(a, argumentClass, argumentClass->name.c_str(), ctx, ok);
            if (!ok) return false;
            ref.component = Handle<Component>(c);
            if (c) ref.object = Handle<SceneObject>(&c->sceneObject());
          } else if (!detail::ReadObjectRef(a, ref.object, ctx)) {
            return false;
          }
          call.argument = ref;
          break;
        }
        case ArgKind::None: break;
      }
    }
    list.AddWired(std::move(call));
  }
  // Run-time listeners belong to code, not content: keep the ones already added.
  out.wired() = std::move(list.wired());
  return true;
}

// Produces the shape Read expects. Listeners added by code are left out, since a function cannot
// be expressed as content.
json FieldTraits<EventList>::Write(const EventList& list) {
  json out = json::array();
  for (const WiredCall& call : list.wired()) {
    json e;
    SceneObject* target = call.object.Get();
    e["target"] = target ? json(target->Path()) : json(nullptr);
    if (call.operation) {
      Component* c = call.component.Get();
      e["component"] = c ? c->className() : std::string("?");
      e["operation"] = call.operation->name;
    } else {
      e["operation"] = "SetActive";
    }
    std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // No value means no "argument" key at all, because Read refuses one, even null, for an
          // operation that takes none.
          if constexpr (std::is_same_v<V, std::monostate>) {
          } else if constexpr (std::is_same_v<V, ObjectRef>) {
            // A component argument is also written as its object's path; on reading, the
            // operation's argument class finds the component there again.
            SceneObject* o = v.object.Get();
            e["argument"] = o ? json(o->Path()) : json(nullptr);
          } else {
            e["argument"] = v;
          }
        },
        call.argument);
    out.push_back(e);
  }
  return out;
}

// Meant for a list that was copied along with its object tree, whose handles still carry the
// originals' ids. Do not run it on the original's own list, which would lose its listeners. The
// operation pointer needs no change, as it describes a class and not an instance.
void FieldTraits<EventList>::Remap(EventList& list, const CloneMap& map) {
  list.RemoveAllListeners();  // listeners belong to the original's code
  for (WiredCall& call : list.wired()) {
    call.object = Handle<SceneObject>::FromId(map.Map(call.object.id()));
    call.component = Handle<Component>::FromId(map.Map(call.component.id()));
    // An object argument holds handles of its own, and both must be mapped or a copied call would
    // act on the copy while passing the original.
    if (auto* ref = std::get_if<ObjectRef>(&call.argument)) {
      ref->object = Handle<SceneObject>::FromId(map.Map(ref->object.id()));
      ref->component = Handle<Component>::FromId(map.Map(ref->component.id()));
    }
  }
}

}  // namespace engine
