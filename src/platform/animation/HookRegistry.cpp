/*
 * Keeps the known state hook classes by name and builds configured instances of them. Insert
 * stores a class, Find hands it out, and its Instantiate creates a hook and reads each given value
 * through the field of that name.
 */
#include "platform/animation/HookRegistry.h"

#include <stdexcept>

namespace engine {

const HookFieldInfo* HookClass::FindField(std::string_view field) const {
  for (const auto& f : fields)
    if (f.name == field) return &f;
  return nullptr;
}

std::unique_ptr<StateHook> HookClass::Instantiate(const nlohmann::json& values, FieldContext& ctx) const {
  if (!values.is_object()) {
    ctx.Fail("expected an object of field values");
    return nullptr;
  }
  std::unique_ptr<StateHook> hook = create();
  // Fields missing from the JSON keep the value the constructor gave them. The first unknown name
  // or bad value drops the whole instance.
  for (const auto& [key, value] : values.items()) {
    FieldContext::Scope scope(ctx, key);
    const HookFieldInfo* field = FindField(key);
    if (!field) {
      ctx.Fail("state hook class '" + name + "' has no field '" + key + "'");
      return nullptr;
    }
    if (!field->read(*hook, value, ctx)) return nullptr;
  }
  return hook;
}

HookClass& HookRegistry::Insert(std::unique_ptr<HookClass> cls) {
  // A second registration of a name is a programming error, as with component classes.
  if (classes_.count(cls->name)) throw std::logic_error("state hook class registered twice: " + cls->name);
  // The reference is taken before the pointer moves into the map. The object stays where it is on
  // the heap, so the builder and pointers from Find remain valid as more classes are added.
  HookClass& stored = *cls;
  classes_[stored.name] = std::move(cls);
  return stored;
}

const HookClass* HookRegistry::Find(std::string_view name) const {
  auto it = classes_.find(name);
  return it == classes_.end() ? nullptr : it->second.get();
}

std::vector<const HookClass*> HookRegistry::All() const {
  std::vector<const HookClass*> out;
  for (const auto& [name, cls] : classes_) out.push_back(cls.get());
  return out;
}

}  // namespace engine
