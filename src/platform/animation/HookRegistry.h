#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/StateHook.h"
#include "platform/core/FieldTraits.h"

namespace engine {

// A designer-set field of a state hook class, read with the same FieldTraits as component fields.
struct HookFieldInfo {
  std::string name;
  std::string typeName;
  std::function<bool(StateHook&, const nlohmann::json&, FieldContext&)> read;
  std::function<nlohmann::json(const StateHook&)> write;
};

struct HookClass {
  std::string name;
  std::function<std::unique_ptr<StateHook>()> create;
  std::vector<HookFieldInfo> fields;  // declaration order

  const HookFieldInfo* FindField(std::string_view field) const;
  // A new instance with `fields` (field name -> value) read over its defaults. nullptr, with the
  // failure recorded in `ctx` (pointer extended by the field name), when a name or value is wrong.
  std::unique_ptr<StateHook> Instantiate(const nlohmann::json& fields, FieldContext& ctx) const;
};

template <class T>
class HookClassBuilder {
 public:
  explicit HookClassBuilder(HookClass& cls) : cls_(cls) {}

  template <class F>
  HookClassBuilder& Field(std::string name, F T::*member) {
    HookFieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldTraits<F>::TypeName();
    f.read = [member](StateHook& h, const nlohmann::json& j, FieldContext& ctx) {
      return FieldTraits<F>::Read(j, static_cast<T&>(h).*member, ctx);
    };
    f.write = [member](const StateHook& h) { return FieldTraits<F>::Write(static_cast<const T&>(h).*member); };
    cls_.fields.push_back(std::move(f));
    return *this;
  }

  const HookClass& info() const { return cls_; }

 private:
  HookClass& cls_;
};

// Class name to factory and fields for the state hooks that controller assets name. Classes
// register once at start-up; the registry must outlive every controller parsed against it.
class HookRegistry {
 public:
  template <class T>
  HookClassBuilder<T> Add(std::string name) {
    static_assert(std::is_base_of_v<StateHook, T> && std::is_default_constructible_v<T>);
    auto cls = std::make_unique<HookClass>();
    cls->name = std::move(name);
    cls->create = [] { return std::unique_ptr<StateHook>(std::make_unique<T>()); };
    return HookClassBuilder<T>(Insert(std::move(cls)));
  }

  // nullptr when unknown.
  const HookClass* Find(std::string_view name) const;
  std::vector<const HookClass*> All() const;  // by name

 private:
  HookClass& Insert(std::unique_ptr<HookClass> cls);
  std::map<std::string, std::unique_ptr<HookClass>, std::less<>> classes_;
};

}  // namespace engine
