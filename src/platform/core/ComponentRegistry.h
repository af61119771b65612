#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Value.h"

namespace engine {

// A designer-set field of a component class, under the name content uses.
struct FieldInfo {
  std::string name;
  std::string typeName;  // as the content format documents it: "int", "list<object>", "component<Text>", ...
  std::function<bool(Component&, const nlohmann::json&, FieldContext&)> read;
  std::function<nlohmann::json(const Component&)> write;
  std::function<void(const Component& from, Component& to, const CloneMap&)> copy;
  std::function<nlohmann::json()> schema;
  // State shown to the runner's `get` and `expect` (a source's isPlaying): content and `set`
  // cannot write it, copies do not carry it, and the schema leaves it out.
  bool readOnly = false;
};

// An operation that event lists, the runner's `call` and code may call by name.
struct OperationInfo {
  std::string name;
  ArgKind argument = ArgKind::None;
  const struct ClassInfo* argumentClass = nullptr;  // component class of an object argument, if any
  std::function<void(Component&, const Value&)> invoke;
};

struct ClassInfo {
  std::string name;
  const ClassInfo* base = nullptr;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
  std::function<bool(const Component&)> isInstance;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;

  // Own first, then the base chain.
  const FieldInfo* FindField(std::string_view field) const;
  const OperationInfo* FindOperation(std::string_view operation) const;
  // Operations may be overloaded on having an argument (ActivityComplete() and ActivityComplete(float)):
  // the overload that takes an argument exactly when `withArgument`, else the first of that name.
  const OperationInfo* FindOperation(std::string_view operation, bool withArgument) const;
  bool IsA(const ClassInfo& other) const;
  // Fields of the base chain first, in declaration order.
  std::vector<const FieldInfo*> AllFields() const;
  std::vector<const OperationInfo*> AllOperations() const;
};

template <class T>
class ClassBuilder;

// Class name to factory, fields and operations. Every class registers in one function of its own,
// listing its fields and operations under the names content uses.
class ComponentRegistry {
 public:
  ComponentRegistry();  // registers the root class "Component" (operation SetEnabled)

  template <class T>
  ClassBuilder<T> Add(std::string name);

  // nullptr when unknown; never throws.
  const ClassInfo* Find(std::string_view name) const;
  const ClassInfo* FindByType(std::type_index type) const;
  template <class T>
  const ClassInfo* Of() const {
    return FindByType(typeid(T));
  }
  std::vector<const ClassInfo*> All() const;  // by name
  const ClassInfo& root() const { return *root_; }

 private:
  template <class T>
  friend class ClassBuilder;
  ClassInfo& Insert(std::unique_ptr<ClassInfo> info);
  std::map<std::string, std::unique_ptr<ClassInfo>, std::less<>> byName_;
  std::unordered_map<std::type_index, ClassInfo*> byType_;
  ClassInfo* root_ = nullptr;
};

namespace detail {

template <class A>
struct ArgTraits;
template <>
struct ArgTraits<void> {
  static constexpr ArgKind kind = ArgKind::None;
};
template <>
struct ArgTraits<bool> {
  static constexpr ArgKind kind = ArgKind::Bool;
  static bool From(const Value& v) {
    auto* b = std::get_if<bool>(&v);
    return b ? *b : false;
  }
};
template <>
struct ArgTraits<int> {
  static constexpr ArgKind kind = ArgKind::Int;
  static int From(const Value& v) {
    if (auto* i = std::get_if<int>(&v)) return *i;
    return 0;
  }
};
template <>
struct ArgTraits<float> {
  static constexpr ArgKind kind = ArgKind::Float;
  static float From(const Value& v) {
    if (auto* f = std::get_if<float>(&v)) return *f;
    if (auto* i = std::get_if<int>(&v)) return static_cast<float>(*i);
    return 0;
  }
};
template <>
struct ArgTraits<std::string> {
  static constexpr ArgKind kind = ArgKind::String;
  static std::string From(const Value& v) {
    auto* s = std::get_if<std::string>(&v);
    return s ? *s : std::string();
  }
};
template <>
struct ArgTraits<SceneObject*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static SceneObject* From(const Value& v);
};
template <>
struct ArgTraits<Transform*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static Transform* From(const Value& v);
};
template <class C>
requires std::is_base_of_v<Component, C>
struct ArgTraits<C*> {
  static constexpr ArgKind kind = ArgKind::Object;
  static C* From(const Value& v) {
    auto* ref = std::get_if<ObjectRef>(&v);
    return ref ? dynamic_cast<C*>(ref->component.Get()) : nullptr;
  }
};

template <class A>
using Bare = std::remove_cvref_t<A>;

}  // namespace detail

template <class T>
class ClassBuilder {
 public:
  ClassBuilder(ComponentRegistry& registry, ClassInfo& info) : registry_(registry), info_(info) {}

  // Names the registered base class whose fields and operations this class inherits.
  template <class B>
  ClassBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    info_.base = registry_.FindByType(typeid(B));
    return *this;
  }
  // A class that content cannot create (an interface or base class).
  ClassBuilder& Abstract() {
    info_.create = nullptr;
    return *this;
  }

  template <class F>
  ClassBuilder& Field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldTraits<F>::TypeName();
    f.read = [member](Component& c, const nlohmann::json& j, FieldContext& ctx) {
      return FieldTraits<F>::Read(j, static_cast<T&>(c).*member, ctx);
    };
    f.write = [member](const Component& c) { return FieldTraits<F>::Write(static_cast<const T&>(c).*member); };
    f.copy = [member](const Component& from, Component& to, const CloneMap& map) {
      F& target = static_cast<T&>(to).*member;
      target = static_cast<const T&>(from).*member;
      FieldTraits<F>::Remap(target, map);
    };
    f.schema = [] { return FieldTraits<F>::Schema(); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  // A read-only field: `getter` (a callable taking const T&) gives its value, of type F.
  template <class F, class Getter>
  ClassBuilder& State(std::string name, Getter getter) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldTraits<F>::TypeName();
    f.readOnly = true;
    f.read = [](Component&, const nlohmann::json&, FieldContext& ctx) {
      return ctx.Fail("the field is read-only: it shows the component's state");
    };
    f.write = [getter](const Component& c) { return FieldTraits<F>::Write(F(getter(static_cast<const T&>(c)))); };
    f.copy = [](const Component&, Component&, const CloneMap&) {};
    f.schema = [] { return FieldTraits<F>::Schema(); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  ClassBuilder& Operation(std::string name, void (T::*op)()) {
    OperationInfo o;
    o.name = std::move(name);
    o.invoke = [op](Component& c, const Value&) { (static_cast<T&>(c).*op)(); };
    info_.operations.push_back(std::move(o));
    return *this;
  }

  template <class A>
  ClassBuilder& Operation(std::string name, void (T::*op)(A)) {
    using Arg = detail::Bare<A>;
    OperationInfo o;
    o.name = std::move(name);
    o.argument = detail::ArgTraits<Arg>::kind;
    if constexpr (std::is_pointer_v<Arg>) {
      using Pointee = std::remove_pointer_t<Arg>;
      if constexpr (std::is_base_of_v<Component, Pointee>) o.argumentClass = registry_.FindByType(typeid(Pointee));
    }
    o.invoke = [op](Component& c, const Value& v) { (static_cast<T&>(c).*op)(detail::ArgTraits<Arg>::From(v)); };
    info_.operations.push_back(std::move(o));
    return *this;
  }

  // An operation written as a callable taking (T&) or (T&, Arg).
  template <class Arg = void, class Fn>
  ClassBuilder& Call(std::string name, Fn fn) {
    OperationInfo o;
    o.name = std::move(name);
    o.argument = detail::ArgTraits<Arg>::kind;
    if constexpr (std::is_void_v<Arg>) {
      o.invoke = [fn](Component& c, const Value&) { fn(static_cast<T&>(c)); };
    } else {
      o.invoke = [fn](Component& c, const Value& v) { fn(static_cast<T&>(c), detail::ArgTraits<Arg>::From(v)); };
    }
    info_.operations.push_back(std::move(o));
    return *this;
  }

  const ClassInfo& info() const { return info_; }

 private:
  ComponentRegistry& registry_;
  ClassInfo& info_;
};

template <class T>
ClassBuilder<T> ComponentRegistry::Add(std::string name) {
  static_assert(std::is_base_of_v<Component, T>);
  auto info = std::make_unique<ClassInfo>();
  info->name = std::move(name);
  info->type = typeid(T);
  info->base = root_;
  if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
    info->create = [] {
      auto component = std::make_unique<T>();
      Component::NoteTriggerCallbacks(*component);
      return std::unique_ptr<Component>(std::move(component));
    };
  info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
  ClassInfo& stored = Insert(std::move(info));
  return ClassBuilder<T>(*this, stored);
}

}  // namespace engine
