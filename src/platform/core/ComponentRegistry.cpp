/*
 * Keeps one ClassInfo record per component class, owned through byName_ and also reachable by C++
 * type through byType_. The constructor inserts the root class first, and its null base ends a
 * walk up the base links. Searches start at the class itself, so a derived entry hides an
 * inherited one of the same name. A base class must be registered before a class that names it,
 * because the link is looked up at once.
 */
#include "platform/core/ComponentRegistry.h"

#include <stdexcept>

#include "platform/core/SceneObject.h"

namespace engine {

namespace detail {
SceneObject* ArgTraits<SceneObject*>::From(const Value& v) {
  auto* ref = std::get_if<ObjectRef>(&v);
  // The reference may name an object or a component; a component stands for the object it sits on.
  // Another kind of value, or a reference to something gone, gives nullptr.
  if (!ref) return nullptr;
  if (SceneObject* o = ref->object.Get()) return o;
  if (Component* c = ref->component.Get()) return &c->sceneObject();
  return nullptr;
}
Transform* ArgTraits<Transform*>::From(const Value& v) {
  SceneObject* o = ArgTraits<SceneObject*>::From(v);
  return o ? &o->transform() : nullptr;
}
}  // namespace detail

const FieldInfo* ClassInfo::FindField(std::string_view field) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const auto& f : c->fields)
      if (f.name == field) return &f;
  return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view operation) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const auto& o : c->operations)
      if (o.name == operation) return &o;
  return nullptr;
}

const OperationInfo* ClassInfo::FindOperation(std::string_view operation, bool withArgument) const {
  for (const ClassInfo* c = this; c; c = c->base)
    for (const auto& o : c->operations)
      if (o.name == operation && (o.argument != ArgKind::None) == withArgument) return &o;
  // No overload matches the wanted form, so the name alone decides: asking for SetEnabled without
  // an argument still finds the bool one, and invoking that with a non-bool value passes false.
  return FindOperation(operation);
}

bool ClassInfo::IsA(const ClassInfo& other) const {
  // Identity is by address, so a class is also its own kind.
  for (const ClassInfo* c = this; c; c = c->base)
    if (c == &other) return true;
  return false;
}

std::vector<const FieldInfo*> ClassInfo::AllFields() const {
  std::vector<const FieldInfo*> out;
  // Hidden base entries stay in the list. The pointers refer into the vectors, so registering more
  // fields later can invalidate them.
  if (base) out = base->AllFields();
  for (const auto& f : fields) out.push_back(&f);
  return out;
}

std::vector<const OperationInfo*> ClassInfo::AllOperations() const {
  std::vector<const OperationInfo*> out;
  if (base) out = base->AllOperations();
  for (const auto& o : operations) out.push_back(&o);
  return out;
}

ComponentRegistry::ComponentRegistry() {
  auto info = std::make_unique<ClassInfo>();
  info->name = "Component";
  info->type = typeid(Component);
  info->isInstance = [](const Component&) { return true; };
  OperationInfo setEnabled;
  setEnabled.name = "SetEnabled";
  setEnabled.argument = ArgKind::Bool;
  setEnabled.invoke = [](Component& c, const Value& v) { c.SetEnabled(detail::ArgTraits<bool>::From(v)); };
  info->operations.push_back(std::move(setEnabled));
  root_ = &Insert(std::move(info));
}

ClassInfo& ComponentRegistry::Insert(std::unique_ptr<ClassInfo> info) {
  // Classes register once, at start-up; a second registration is a programming error.
  if (byName_.count(info->name)) throw std::logic_error("component class registered twice: " + info->name);
  // The record lives on the heap, so this reference outlasts the move into the map, and base links
  // and builders can keep pointing to it.
  ClassInfo& stored = *info;
  byType_[stored.type] = &stored;
  byName_[stored.name] = std::move(info);
  return stored;
}

const ClassInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* ComponentRegistry::FindByType(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ComponentRegistry::All() const {
  std::vector<const ClassInfo*> out;
  for (auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

}  // namespace engine
