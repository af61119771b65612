#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace engine {

class Engine;
class Scene;

// An object of a scene: name, tag, layer, active flag, a pose in a hierarchy, components.
// Parents own their children; the scene (or a template library) owns the top-level objects.
class SceneObject {
 public:
  using HandleBase = SceneObject;

  SceneObject(Engine& engine, std::string name);
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) {
    tag_ = std::move(tag);
    StructureChanged();
  }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }  // 0..31
  void SetLayer(int layer) { layer_ = layer; }

  // The object's own flag.
  bool activeSelf() const { return activeSelf_; }
  // Its own flag and every ancestor's, inside a loaded scene.
  bool activeInHierarchy() const;
  // Activating runs Awake (first time) and OnEnable on the components now active in the
  // hierarchy; deactivating runs OnDisable and ends their routines.
  void SetActive(bool active);

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  SceneObject* parent() const { return parent_; }
  const std::vector<std::unique_ptr<SceneObject>>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* child(std::size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  std::size_t siblingIndex() const;
  // A descendant by names joined with "/", e.g. "Canvas/Panel/Label".
  SceneObject* Find(std::string_view path) const;
  // "Root/Child/Leaf" from the top of its scene.
  std::string Path() const;
  bool IsDescendantOf(const SceneObject& ancestor) const;

  // Moves under `parent` (nullptr: the top of the scene). With keepWorldPose the world position
  // and rotation stay as they were.
  void SetParent(SceneObject* parent, bool keepWorldPose = true);

  Engine& engine() const { return engine_; }
  // The loaded scene this object is in, or nullptr (templates, objects not yet adopted).
  Scene* scene() const;
  HandleId handleId() const { return id_; }
  bool destroyPending() const { return destroyPending_; }

  // Components in the order they were added.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Every callback that one of its components takes (Component::callbacks), enabled or not: a
  // callback missing here is taken by none of them, so a caller need not look through them.
  std::uint32_t componentCallbacks() const { return componentCallbacks_; }
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    return out;
  }
  // This object first, then descendants depth first; inactive ones only when includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (auto& c : children_)
      if (T* t = c->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    for (auto& c : children_) c->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_)
      if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
  }

  // Adds a component; if this object is active in the hierarchy it wakes at once.
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Component::NoteTriggerCallbacks(*raw);
    AttachComponent(std::move(component));
    return raw;
  }
  // Takes ownership; wakes the component if this object is active in the hierarchy.
  Component* AttachComponent(std::unique_ptr<Component> component, const ClassInfo* info = nullptr);

  // Moves on whenever any object anywhere is made, freed, tagged, moved in a hierarchy or scene,
  // (de)activated or marked for destruction: a lookup of the loaded scenes cached at one version
  // still holds while the version is the same.
  static std::uint64_t structureVersion() { return structureVersion_; }

 private:
  static void StructureChanged() { ++structureVersion_; }
  static inline std::uint64_t structureVersion_ = 0;

  friend class Engine;
  friend class Scene;
  friend class Component;
  void ComponentsChanged();
  Engine& engine_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool destroyPending_ = false;
  std::uint32_t componentCallbacks_ = 0;
  bool tornDown_ = false;  // its scene's teardown has destroyed it; it leaves the scene's list at the end
  Transform transform_;
  SceneObject* parent_ = nullptr;
  Scene* scene_ = nullptr;  // set on top-level objects of a scene only
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  HandleId id_;
};

}  // namespace engine
