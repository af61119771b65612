/*
 * Keeps the object tree: a parent owns its children, a scene owns its roots, and parent_ points
 * back up without owning. Scene membership and effective activity are not stored per object but
 * found by walking up to the root. Changes to the tree or to an active flag call StructureChanged,
 * and the engine is then told what the effective state was before, so it can compare. Components
 * are owned here too, with their callback flags merged into one mask.
 */
#include "platform/core/SceneObject.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Engine& engine, std::string name)
    : engine_(engine), name_(std::move(name)), transform_(*this) {
  id_ = LiveObjects::Acquire(this);
  StructureChanged();
}

SceneObject::~SceneObject() {
  // Children and components go first, so that no handle resolves to a half-destroyed parent.
  children_.clear();
  components_.clear();
  LiveObjects::Release(id_);
  StructureChanged();
}

Scene* SceneObject::scene() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  // Read from the root, because SetParent clears scene_ on an object it puts under a parent.
  return o->scene_;
}

bool SceneObject::activeInHierarchy() const {
  const SceneObject* o = this;
  for (;;) {
    if (!o->activeSelf_) return false;
    // A root outside any scene counts as inactive, whatever its own flag says.
    if (!o->parent_) return o->scene_ && !o->scene_->unloading();
    o = o->parent_;
  }
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the flag flips; afterwards the old effective state could not be worked out.
  bool was = activeInHierarchy();
  activeSelf_ = active;
  StructureChanged();
  engine_.OnActiveFlagChanged(*this, was);
}

std::size_t SceneObject::siblingIndex() const {
  if (!parent_ && !scene_) return 0;
  const auto& list = parent_ ? parent_->children_ : scene_->roots_;
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

// Walks one name per step, relative to this object: "a/b" finds child a, then its child b. Among
// siblings of the same name the first wins. An empty path gives this object itself, and a trailing
// slash is ignored.
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    auto slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const SceneObject* next = nullptr;
    for (auto& child : current->children_)
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    if (!next) return nullptr;
    current = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<SceneObject*>(current);
}

std::string SceneObject::Path() const {
  if (!parent_) return name_;
  return parent_->Path() + "/" + name_;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = parent_; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

void SceneObject::SetParent(SceneObject* newParent, bool keepWorldPose) {
  if (newParent == parent_) return;
  // Going under its own descendant would make the object own itself through a cycle, cut off from
  // every root.
  if (newParent == this || (newParent && newParent->IsDescendantOf(*this))) {
    Log::Warning("SetParent refused: '" + Path() + "' cannot go under itself or its own child");
    return;
  }
  // Looked up before unlinking, while the walk to the root still works.
  Scene* home = scene();
  // A detached or template root is owned outside any scene: there is no list to take it out of.
  if ((!newParent && !home) || (!parent_ && !scene_)) {
    Log::Warning("SetParent refused: '" + Path() + "' is not in a scene");
    return;
  }
  glm::vec3 worldPosition = transform_.position();
  glm::quat worldRotation = transform_.rotation();
  glm::vec3 worldScale = transform_.lossyScale();
  bool was = activeInHierarchy();

  // Take the owning pointer out of the old owner's list.
  auto& from = parent_ ? parent_->children_ : scene_->roots_;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  if (it == from.end()) return;
  std::unique_ptr<SceneObject> self = std::move(*it);
  // The slot is already null after the move, so erasing it does not destroy this object; self owns
  // it until the new list takes over.
  from.erase(it);
  StructureChanged();

  if (newParent) {
    parent_ = newParent;
    scene_ = nullptr;
    newParent->children_.push_back(std::move(self));
  } else {
    parent_ = nullptr;
    scene_ = home;
    home->roots_.push_back(std::move(self));
  }
  if (keepWorldPose) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    glm::vec3 parentScale = parent_ ? parent_->transform_.lossyScale() : glm::vec3(1.0f);
    // Local scale is world scale divided by the new parent's: 6 under a parent of 2 becomes 3. An
    // axis where the parent's scale is 0 gets 0, which avoids dividing by zero.
    for (int i = 0; i < 3; ++i) transform_.localScale[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : 0;
  }
  engine_.OnActiveFlagChanged(*this, was);
}

void SceneObject::ComponentsChanged() {
  // Rebuilt from zero, since OR-ing can add flags but not drop those of a component that has gone.
  componentCallbacks_ = 0;
  for (const auto& c : components_) componentCallbacks_ |= c->callbacks();
}

Component* SceneObject::AttachComponent(std::unique_ptr<Component> component, const ClassInfo* info) {
  Component* raw = component.get();
  raw->object_ = this;
  if (info) {
    raw->class_ = info;
  } else if (engine_.registry()) {
    raw->class_ = engine_.registry()->FindByType(typeid(*raw));
  }
  components_.push_back(std::move(component));
  componentCallbacks_ |= raw->callbacks();
  // Comes last, so the engine sees the component with its owner, class and callback flags already
  // set.
  engine_.OnComponentAttached(*raw);
  return raw;
}

}  // namespace engine
