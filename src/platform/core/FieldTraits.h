#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "platform/core/Color.h"
#include "platform/core/EventList.h"
#include "platform/core/Handle.h"
#include "platform/core/SceneObject.h"

namespace engine {

class SceneObject;
class Component;
class ComponentRegistry;
struct ClassInfo;

// Turns a reference written in content (a path of names from the scene or template root, or
// {"template": NAME}) into an object of the scene being built.
class ReferenceResolver {
 public:
  virtual ~ReferenceResolver() = default;
  // nullptr with `error` set when the reference does not resolve.
  virtual SceneObject* ResolveObject(const nlohmann::json& reference, std::string& error) = 0;
  // The reference as content writes it ("Root/Child").
  virtual nlohmann::json Describe(const SceneObject& object) const;
};

// Where a field value is being read from, and the first error met.
struct FieldContext {
  ReferenceResolver* resolver = nullptr;
  const ComponentRegistry* registry = nullptr;
  std::string pointer;  // JSON pointer of the value being read
  std::string error;    // message of the first failure
  std::string errorPointer;

  bool Fail(std::string message) {
    if (error.empty()) {
      error = std::move(message);
      errorPointer = pointer;
    }
    return false;
  }
  // Fails at the first key of the object `j` that is not in `allowed`, naming the allowed ones;
  // `what` names the kind of object in the message ("a layer", "a tone").
  bool OnlyKeys(const nlohmann::json& j, std::initializer_list<const char*> allowed, const char* what);
  // Extends the pointer for the lifetime of the scope.
  class Scope {
   public:
    Scope(FieldContext& ctx, const std::string& token) : ctx_(ctx), size_(ctx.pointer.size()) {
      ctx.pointer += '/';
      for (char c : token) {
        if (c == '~') ctx.pointer += "~0";
        else if (c == '/')
          ctx.pointer += "~1";
        else
          ctx.pointer += c;
      }
    }
    Scope(FieldContext& ctx, std::size_t index) : Scope(ctx, std::to_string(index)) {}
    ~Scope() { ctx_.pointer.resize(size_); }

   private:
    FieldContext& ctx_;
    std::size_t size_;
  };
};

// Original to copy, for references inside an object tree being copied.
struct CloneMap {
  std::unordered_map<std::uint64_t, HandleId> ids;  // original id -> copy id, objects and components
  static std::uint64_t Key(HandleId id) { return id.key(); }
  HandleId Map(HandleId id) const {
    auto it = ids.find(Key(id));
    return it == ids.end() ? id : it->second;
  }
};

// Enumerations give their value names with a specialisation of EnumNames:
//   template <> struct EnumNames<MyMode> { static constexpr std::array names{"Off", "On"}; };
template <class E>
struct EnumNames;

template <class T, class = void>
struct HasEnumNames : std::false_type {};
template <class T>
struct HasEnumNames<T, std::void_t<decltype(EnumNames<T>::names)>> : std::true_type {};

// How a field type is read from content, written back, copied and described in the schema.
template <class T, class = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
  static const char* TypeName() { return "bool"; }
  static bool Read(const nlohmann::json& j, bool& out, FieldContext& ctx) {
    if (!j.is_boolean()) return ctx.Fail("expected true or false");
    out = j.get<bool>();
    return true;
  }
  static nlohmann::json Write(bool v) { return v; }
  static void Remap(bool&, const CloneMap&) {}
  static nlohmann::json Schema() { return {{"type", "boolean"}}; }
};

template <>
struct FieldTraits<int> {
  static const char* TypeName() { return "int"; }
  static bool Read(const nlohmann::json& j, int& out, FieldContext& ctx) {
    if (!j.is_number_integer()) return ctx.Fail("expected an integer");
    if (j.is_number_unsigned() ? j.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<int>::max())
                               : (j.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                                  j.get<std::int64_t>() > std::numeric_limits<int>::max()))
      return ctx.Fail("integer out of the 32-bit range");
    out = static_cast<int>(j.get<std::int64_t>());
    return true;
  }
  static nlohmann::json Write(int v) { return v; }
  static void Remap(int&, const CloneMap&) {}
  static nlohmann::json Schema() { return {{"type", "integer"}}; }
};

namespace detail {
// A JSON number that a float holds: larger magnitudes than the float range are refused, not made
// infinite (JSON itself has no infinities or NaN). All or nothing: a refused number leaves `out`.
bool ReadFloatNumber(const nlohmann::json& j, float& out, FieldContext& ctx);
}  // namespace detail

template <>
struct FieldTraits<float> {
  static const char* TypeName() { return "float"; }
  static bool Read(const nlohmann::json& j, float& out, FieldContext& ctx) {
    return detail::ReadFloatNumber(j, out, ctx);
  }
  static nlohmann::json Write(float v) { return v; }
  static void Remap(float&, const CloneMap&) {}
  static nlohmann::json Schema() { return {{"type", "number"}}; }
};

template <>
struct FieldTraits<std::string> {
  static const char* TypeName() { return "string"; }
  static bool Read(const nlohmann::json& j, std::string& out, FieldContext& ctx) {
    if (!j.is_string()) return ctx.Fail("expected a string");
    out = j.get<std::string>();
    return true;
  }
  static nlohmann::json Write(const std::string& v) { return v; }
  static void Remap(std::string&, const CloneMap&) {}
  static nlohmann::json Schema() { return {{"type", "string"}}; }
};

namespace detail {
bool ReadFloats(const nlohmann::json& j, float* out, int count, FieldContext& ctx);
nlohmann::json FloatArraySchema(int count);
}  // namespace detail

template <int N>
struct FieldTraits<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static const char* TypeName() { return N == 2 ? "vec2" : N == 3 ? "vec3" : "vec4"; }
  static bool Read(const nlohmann::json& j, V& out, FieldContext& ctx) {
    return detail::ReadFloats(j, &out[0], N, ctx);
  }
  static nlohmann::json Write(const V& v) {
    nlohmann::json a = nlohmann::json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
  static void Remap(V&, const CloneMap&) {}
  static nlohmann::json Schema() { return detail::FloatArraySchema(N); }
};

// Rotations are written as euler angles in degrees, [x, y, z].
template <>
struct FieldTraits<glm::quat> {
  static const char* TypeName() { return "rotation"; }
  static bool Read(const nlohmann::json& j, glm::quat& out, FieldContext& ctx);
  static nlohmann::json Write(const glm::quat& q);
  static void Remap(glm::quat&, const CloneMap&) {}
  static nlohmann::json Schema() { return detail::FloatArraySchema(3); }
};

// Colours are "#RRGGBB", "#RRGGBBAA" or [r, g, b] / [r, g, b, a] with channels 0..1.
template <>
struct FieldTraits<Color> {
  static const char* TypeName() { return "color"; }
  static bool Read(const nlohmann::json& j, Color& out, FieldContext& ctx);
  static nlohmann::json Write(const Color& c);
  static void Remap(Color&, const CloneMap&) {}
  static nlohmann::json Schema();
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E> && HasEnumNames<E>::value>> {
  static const char* TypeName() { return "enum"; }
  static bool Read(const nlohmann::json& j, E& out, FieldContext& ctx) {
    const auto& names = EnumNames<E>::names;
    if (j.is_string()) {
      for (std::size_t i = 0; i < names.size(); ++i)
        if (j.get<std::string>() == names[i]) {
          out = static_cast<E>(i);
          return true;
        }
    } else if (j.is_number_integer()) {
      auto v = j.get<std::int64_t>();
      if (v >= 0 && v < static_cast<std::int64_t>(names.size())) {
        out = static_cast<E>(v);
        return true;
      }
    }
    std::string allowed;
    for (auto* n : names) allowed += (allowed.empty() ? "" : ", ") + std::string(n);
    return ctx.Fail("expected one of " + allowed);
  }
  static nlohmann::json Write(E v) {
    auto i = static_cast<std::size_t>(v);
    const auto& names = EnumNames<E>::names;
    return i < names.size() ? nlohmann::json(names[i]) : nlohmann::json(static_cast<int>(i));
  }
  static void Remap(E&, const CloneMap&) {}
  static nlohmann::json Schema() {
    nlohmann::json values = nlohmann::json::array();
    for (auto* n : EnumNames<E>::names) values.push_back(n);
    return {{"oneOf", {{{"enum", values}}, {{"type", "integer"}, {"minimum", 0}}}}};
  }
};

namespace detail {
bool ReadObjectRef(const nlohmann::json& j, Handle<SceneObject>& out, FieldContext& ctx);
nlohmann::json WriteObjectRef(SceneObject* object);
// Finds the component of `cls` (or, when cls is null, of the class named in the reference).
Component* ReadComponentRef(const nlohmann::json& j, const ClassInfo* cls, const char* cppName, FieldContext& ctx,
                            bool& ok);
const ClassInfo* ClassOfType(const FieldContext& ctx, const std::type_info& type);
nlohmann::json ReferenceSchema();
}  // namespace detail

template <>
struct FieldTraits<Handle<SceneObject>> {
  static const char* TypeName() { return "object"; }
  static bool Read(const nlohmann::json& j, Handle<SceneObject>& out, FieldContext& ctx) {
    return detail::ReadObjectRef(j, out, ctx);
  }
  static nlohmann::json Write(const Handle<SceneObject>& h) { return detail::WriteObjectRef(h.Get()); }
  static void Remap(Handle<SceneObject>& h, const CloneMap& map) { h = Handle<SceneObject>::FromId(map.Map(h.id())); }
  static nlohmann::json Schema() { return detail::ReferenceSchema(); }
};

// A component reference names the object; the field's class picks the component on it.
template <class C>
struct FieldTraits<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>> {
  static const char* TypeName() { return "component"; }
  static bool Read(const nlohmann::json& j, Handle<C>& out, FieldContext& ctx) {
    bool ok = true;
    const ClassInfo* cls = std::is_same_v<C, Component> ? nullptr : detail::ClassOfType(ctx, typeid(C));
    Component* c = detail::ReadComponentRef(j, cls, typeid(C).name(), ctx, ok);
    if (!ok) return false;
    C* typed = dynamic_cast<C*>(c);
    if (c && !typed) return ctx.Fail("the component found is not of the field's class");
    out = Handle<C>(typed);
    return true;
  }
  static nlohmann::json Write(const Handle<C>& h);
  static void Remap(Handle<C>& h, const CloneMap& map) { h = Handle<C>::FromId(map.Map(h.id())); }
  static nlohmann::json Schema() { return detail::ReferenceSchema(); }
};

nlohmann::json WriteComponentRef(const Component* component);
template <class C>
nlohmann::json FieldTraits<Handle<C>, std::enable_if_t<std::is_base_of_v<Component, C>>>::Write(const Handle<C>& h) {
  return WriteComponentRef(h.Get());
}

template <class T>
struct FieldTraits<std::vector<T>> {
  static std::string TypeNameString() { return std::string("list<") + FieldTraits<T>::TypeName() + ">"; }
  static const char* TypeName() {
    static const std::string name = TypeNameString();
    return name.c_str();
  }
  static bool Read(const nlohmann::json& j, std::vector<T>& out, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list");
    std::vector<T> items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      FieldContext::Scope scope(ctx, i);
      if (!FieldTraits<T>::Read(j[i], items[i], ctx)) return false;
    }
    out = std::move(items);
    return true;
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (const auto& item : v) a.push_back(FieldTraits<T>::Write(item));
    return a;
  }
  static void Remap(std::vector<T>& v, const CloneMap& map) {
    for (auto& item : v) FieldTraits<T>::Remap(item, map);
  }
  static nlohmann::json Schema() { return {{"type", "array"}, {"items", FieldTraits<T>::Schema()}}; }
};

// std::vector<bool> gives no bool& to its elements, so it reads and copies through its own traits.
template <>
struct FieldTraits<std::vector<bool>> {
  static const char* TypeName() { return "list<bool>"; }
  static bool Read(const nlohmann::json& j, std::vector<bool>& out, FieldContext& ctx) {
    if (!j.is_array()) return ctx.Fail("expected a list");
    std::vector<bool> items(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      FieldContext::Scope scope(ctx, i);
      bool item = false;
      if (!FieldTraits<bool>::Read(j[i], item, ctx)) return false;
      items[i] = item;
    }
    out = std::move(items);
    return true;
  }
  static nlohmann::json Write(const std::vector<bool>& v) {
    nlohmann::json a = nlohmann::json::array();
    for (bool item : v) a.push_back(item);
    return a;
  }
  static void Remap(std::vector<bool>&, const CloneMap&) {}
  static nlohmann::json Schema() { return {{"type", "array"}, {"items", FieldTraits<bool>::Schema()}}; }
};

// Event lists are written as lists of calls:
//   {"target": "Path/To/Object", "component": "Class", "operation": "Name", "argument": VALUE}
// Without "component" the call is the object's own SetActive with a bool argument.
template <>
struct FieldTraits<EventList> {
  static const char* TypeName() { return "events"; }
  static bool Read(const nlohmann::json& j, EventList& out, FieldContext& ctx);
  static nlohmann::json Write(const EventList& list);
  static void Remap(EventList& list, const CloneMap& map);
  static nlohmann::json Schema() { return {{"$ref", "#/$defs/eventList"}}; }
};

}  // namespace engine
