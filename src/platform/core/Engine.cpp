/*
 * Runs scene objects and their components from creation or cloning through activation and
 * per-frame callbacks to destruction, and answers lookups by tag, name or class. Changes of the
 * active and enabled flags end in EnableComponent and DisableComponent, which keep
 * activeAndEnabled_, the callback lists and the start queue in agreement. Step drives a frame:
 * starts, fixed steps, updates, routines, systems, then the flush of whatever Destroy has queued.
 * Because Destroy only queues, pointers held during a frame's callbacks mostly outlive them, and
 * handles cover the remaining cases.
 */
#include "platform/core/Engine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Log.h"
#include "platform/core/MemoryPreferenceStore.h"

namespace engine {

// Lifecycle order, in one place:
// - Activation (an object becomes active in the hierarchy): its components in order get Awake
//   (first time only) then OnEnable (if enabled); then its active children, in order, the same way.
//   Start is queued and runs at the next start point of the frame, so every object of a loading
//   scene is awake before any starts.
// - Deactivation: its enabled components get OnDisable (their routines end first), then its
//   children's, parent before child.
// - Destruction (deferred to the end of the frame): the whole subtree is disabled as above, then
//   OnDestroy runs children first, for every component that was ever awake; then memory goes.
// Lists walked while callbacks run are snapshots of handles, so callbacks may enable, disable,
// create and destroy freely; changes take effect from the next walk.

namespace {
// Summed fractions can end a hair below a whole step; this slack, in seconds, lets that step run
// now rather than a frame later.
constexpr double kStepSlack = 1e-9;

// Living engines in order of construction. Current() takes the last, so when a newer engine goes,
// the one before it becomes current again.
std::vector<Engine*>& LiveEngines() {
  static std::vector<Engine*> engines;
  return engines;
}
}  // namespace

Engine* Engine::Current() {
  auto& engines = LiveEngines();
  return engines.empty() ? nullptr : engines.back();
}

Engine::Engine(const ComponentRegistry* registry, PreferenceStore* prefs)
    : registry_(registry), prefs_(prefs), routines_(time_), scenes_(*this) {
  // A null store is replaced by an in-memory one that the engine owns. A store passed in must
  // outlive the engine, because the destructor still saves through it.
  if (!prefs_) {
    ownPrefs_ = std::make_unique<MemoryPreferenceStore>();
    prefs_ = ownPrefs_.get();
  }
  active_ = std::make_unique<Scene>("Untitled", -1);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  application_.onQuit = [this] { prefs_->Save(); };
  LiveEngines().push_back(this);
}

Engine::~Engine() {
  tearingDown_ = true;
  auto& engines = LiveEngines();
  // Static lookups made while the scenes go down still reach this engine; it leaves the list last.
  TearDownScene(*active_);
  TearDownScene(*persistent_);
  // AddTemplate activates nothing, so templates are freed without lifecycle callbacks. The save
  // follows the scene teardown so that preferences written in OnDestroy are kept.
  templates_.clear();
  prefs_->Save();
  engines.erase(std::remove(engines.begin(), engines.end(), this), engines.end());
}

// An exception from a callback ends here as a log entry, so the walk that made the call goes on
// with the next component. One not derived from std::exception is reported without a reason.
void Engine::InvokeSafely(Component& component, void (Component::*callback)(), const char* what) {
  try {
    (component.*callback)();
  } catch (const std::exception& ex) {
    ReportFailure(component, what, ex.what());
  } catch (...) {
    ReportFailure(component, what, nullptr);
  }
}

void Engine::ReportFailure(const Component& component, const char* what, const char* reason) {
  // For a class Mover whose Start throws "no path", the text reads: Mover.Start on '(object path)'
  // failed: no path.
  std::string message = component.className() + "." + what + " on '" + component.sceneObject().Path() + "' failed";
  if (reason) message += std::string(": ") + reason;
  Log::Error(message);
}

std::vector<Handle<Component>>& Engine::CallbackList(Callback which) {
  switch (which) {
    case kFixedUpdate: return fixedUpdate_;
    case kLateUpdate: return lateUpdate_;
    default: return update_;
  }
}

void Engine::EnableComponent(Component& c) {
  // Set before OnEnable runs, so a component that switches itself off inside that callback is seen
  // as active and goes through DisableComponent as usual.
  c.activeAndEnabled_ = true;
  for (Callback which : {kUpdate, kFixedUpdate, kLateUpdate}) {
    // callbacks_ tells which lists the component belongs in, and listed_ which ones hold an entry
    // for it now. Keeping the two bit sets exact means a component has at most one entry per list
    // and gets one call per pass.
    if (!(c.callbacks_ & which)) continue;
    auto& list = CallbackList(which);
    Handle<Component> self(&c);
    // Enabled again before its stale entry went: it still moves to the end, as when first enabled.
    if (c.listed_ & which) list.erase(std::find(list.begin(), list.end(), self));
    list.push_back(self);
    c.listed_ |= which;
  }
  // A component switched off and on before its Start is queued twice. RunPendingStarts tests
  // started_, so Start still runs once.
  if (!c.started_) pendingStart_.push_back(Handle<Component>(&c));
  InvokeSafely(c, &Component::OnEnable, "OnEnable");
}

void Engine::DisableComponent(Component& c) {
  c.activeAndEnabled_ = false;
  // The list entries stay for now and are only marked as stale; DropStaleCallbacks removes them in
  // one pass. Until then the activeAndEnabled_ test in DispatchScratch keeps the component from
  // being called.
  if (c.listed_) staleCallbacks_ = true;
  routines_.StopAll(&c);
  InvokeSafely(c, &Component::OnDisable, "OnDisable");
}

void Engine::Activate(SceneObject& object) {
  Handle<SceneObject> self(&object);
  // Walks by index and reads the size anew each time, because Awake and OnEnable may add
  // components and so reallocate the vector.
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (!self || !object.activeInHierarchy()) return;
    Component& c = *object.components_[i];
    if (c.destroyPending_) continue;
    if (!c.awake_) {
      c.awake_ = true;
      InvokeSafely(c, &Component::Awake, "Awake");
      // Awake may have deactivated the object, in which case Deactivate has already run. Going on
      // would enable components on an inactive object.
      if (!self || !object.activeInHierarchy()) return;
    }
    // A component added by a callback during this walk was already enabled by OnComponentAttached;
    // the second test keeps it from getting OnEnable twice.
    if (c.enabled_ && !c.activeAndEnabled_) EnableComponent(c);
  }
  std::vector<Handle<SceneObject>> children;
  children.reserve(object.children_.size());
  for (auto& child : object.children_) children.emplace_back(child.get());
  for (auto& h : children) {
    SceneObject* child = h.Get();
    if (!self || !object.activeInHierarchy()) return;
    // Since the snapshot, a callback may have moved the child to another parent, switched it off
    // or queued its destruction. Such a child is left out of this activation.
    if (child && child->parent_ == &object && child->activeSelf_ && !child->destroyPending_) Activate(*child);
  }
}

void Engine::Deactivate(SceneObject& object) {
  Handle<SceneObject> self(&object);
  for (std::size_t i = 0; i < object.components_.size(); ++i) {
    if (!self) return;
    Component& c = *object.components_[i];
    // Only components that are effectively on get OnDisable, so one whose own enabled flag was off
    // hears nothing.
    if (c.activeAndEnabled_) DisableComponent(c);
  }
  if (!self) return;
  std::vector<Handle<SceneObject>> children;
  children.reserve(object.children_.size());
  for (auto& child : object.children_) children.emplace_back(child.get());
  for (auto& h : children) {
    SceneObject* child = h.Get();
    // A child whose own flag is off was inactive before its parent changed, so its subtree holds
    // nothing to disable.
    if (child && child->parent_ == &object && child->activeSelf_) Deactivate(*child);
  }
}

void Engine::OnActiveFlagChanged(SceneObject& object, bool wasActiveInHierarchy) {
  // Only a change of the effective state counts. Switching on a child under an inactive parent
  // leaves it false before and after, so nothing runs until the parent is activated.
  bool now = object.activeInHierarchy();
  if (now && !wasActiveInHierarchy) Activate(object);
  if (!now && wasActiveInHierarchy) Deactivate(object);
}

void Engine::OnEnabledFlagChanged(Component& c) {
  // If the component is not awake or its object is inactive, the new flag is merely stored, and
  // Activate reads it when the object next becomes active.
  if (!c.awake_ || c.destroyPending_ || !c.object_->activeInHierarchy()) return;
  if (c.enabled_ && !c.activeAndEnabled_) EnableComponent(c);
  if (!c.enabled_ && c.activeAndEnabled_) DisableComponent(c);
}

void Engine::OnComponentAttached(Component& c) {
  // On an inactive object Awake has to wait; Activate gives it later because awake_ is still
  // false.
  if (!c.object_->activeInHierarchy()) return;
  Handle<Component> self(&c);
  c.awake_ = true;
  InvokeSafely(c, &Component::Awake, "Awake");
  if (self && c.enabled_ && !c.activeAndEnabled_ && c.object_->activeInHierarchy()) EnableComponent(c);
}

void Engine::RunPendingStarts() {
  while (!pendingStart_.empty()) {
    // Start may enable further components, which push to pendingStart_. Swapping the queue out
    // keeps the loop's vector unchanged, and the outer loop then starts the newcomers at this same
    // start point.
    startScratch_.swap(pendingStart_);
    pendingStart_.clear();
    for (auto& h : startScratch_) {
      Component* c = h.Get();
      // A component disabled since it was queued is skipped with started_ still false, so enabling
      // it again puts it back in the queue.
      if (!c || !c->activeAndEnabled_ || c->started_) continue;
      c->started_ = true;
      InvokeSafely(*c, &Component::Start, "Start");
    }
    startScratch_.clear();
  }
}

void Engine::DropStaleCallbacks() {
  if (!staleCallbacks_) return;
  staleCallbacks_ = false;
  for (Callback which : {kUpdate, kFixedUpdate, kLateUpdate})
    std::erase_if(CallbackList(which), [which](const Handle<Component>& h) {
      Component* c = h.Get();
      // Enabled again since it was marked, the component keeps its place, which EnableComponent
      // has already moved to the end.
      if (c && c->activeAndEnabled_) return false;
      // The bit must go together with the entry: EnableComponent erases whatever std::find returns
      // when the bit is set, and erasing the end iterator would be undefined.
      if (c) c->listed_ &= ~which;
      return true;
    });
}

// The callback is a template argument, so each instantiation makes a fixed member call instead of
// going through a runtime member pointer for each component.
template <void (Component::*callback)()>
void Engine::DispatchScratch(const char* what) {
  for (const Handle<Component>& h : scratch_) {
    Component* c = h.Get();
    // Tested again just before each call, since an earlier callback in the same pass may have
    // disabled this component. One enabled after the last start point has started_ false and
    // waits.
    if (!c || !c->activeAndEnabled_ || !c->started_) continue;
    try {
      (c->*callback)();
    } catch (const std::exception& ex) {
      ReportFailure(*c, what, ex.what());
    } catch (...) {
      ReportFailure(*c, what, nullptr);
    }
  }
}

void Engine::DispatchCallback(Callback which) {
  DropStaleCallbacks();
  auto& list = CallbackList(which);
  if (list.empty()) return;
  // Callbacks can change the real list by enabling components, so the pass runs over a copy. The
  // member vector keeps its capacity, which saves an allocation in later passes.
  scratch_.assign(list.begin(), list.end());
  switch (which) {
    case kFixedUpdate: DispatchScratch<&Component::FixedUpdate>("FixedUpdate"); break;
    case kLateUpdate: DispatchScratch<&Component::LateUpdate>("LateUpdate"); break;
    default: DispatchScratch<&Component::Update>("Update"); break;
  }
}

void Engine::Step(float deltaSeconds) {
  // In the background a call does nothing at all: no frame is counted and no time passes.
  if (inBackground_) return;
  if (deltaSeconds < 0) deltaSeconds = 0;
  stepping_ = true;
  time_.frameCount += 1;
  time_.unscaledDeltaTime = deltaSeconds;
  // Scaled and unscaled clocks part here. With timeScale 0, deltaTime is 0 and no new fixed-step
  // time builds up, yet Update still runs and unscaledTime advances.
  time_.deltaTime = deltaSeconds * time_.timeScale;
  time_.unscaledTime += deltaSeconds;
  time_.time += time_.deltaTime;

  // Comes before the first start point, so components that a finished load activates can get Start
  // in this same frame.
  scenes_.AdvancePendingLoad();
  ForEachSystem(&EngineSystem::BeginFrame);

  RunPendingStarts();
  // The cap limits how many fixed steps a long frame can cause. With a limit of 0.1 s and steps of
  // 0.02 s, a 2 s frame adds about five steps rather than a hundred; Update still sees the full 2
  // s.
  fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
  float frameDelta = time_.deltaTime;
  // The remainder carries over: with 0.05 s accumulated and a step of 0.02 s, two steps run and
  // 0.01 s stays for the next frame. A fixedDeltaTime of zero would never use up the accumulator,
  // hence the second test.
  while (fixedAccumulator_ + kStepSlack >= time_.fixedDeltaTime && time_.fixedDeltaTime > 0) {
    fixedAccumulator_ -= time_.fixedDeltaTime;
    time_.fixedTime += time_.fixedDeltaTime;
    time_.inFixedStep = true;
    // During a fixed step deltaTime reads as the fixed step, so code shared with Update needs no
    // special case. It is put back before starts and Update run.
    time_.deltaTime = time_.fixedDeltaTime;
    DispatchCallback(kFixedUpdate);
    ForEachSystem(&EngineSystem::FixedStep);
    time_.inFixedStep = false;
    time_.deltaTime = frameDelta;
    RunPendingStarts();
  }

  RunPendingStarts();
  DispatchCallback(kUpdate);
  routines_.ResumeFramePhase();
  ForEachSystem(&EngineSystem::Animate);
  DispatchCallback(kLateUpdate);
  ForEachSystem(&EngineSystem::LateFrame);
  ForEachSystem(&EngineSystem::Render);
  routines_.ResumeEndOfFramePhase();
  // After every callback of the frame, so an object destroyed in Update is still there for
  // LateUpdate, rendering and the end-of-frame routines. Dropping stale entries next clears the
  // handles this leaves empty.
  FlushDestroyed();
  DropStaleCallbacks();
  stepping_ = false;
}

SceneObject* Engine::CreateObject(std::string name, SceneObject* parent) {
  return Adopt(std::make_unique<SceneObject>(*this, std::move(name)), parent);
}

SceneObject* Engine::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
  SceneObject* raw = object.get();
  // Announces that the hierarchy has changed; the version FindWithTag compares guards its cached
  // pointer.
  SceneObject::StructureChanged();
  if (parent) {
    raw->parent_ = parent;
    // Only roots carry a scene pointer. DestroyNow relies on this rule to find the vector that
    // owns an object.
    raw->scene_ = nullptr;
    parent->children_.push_back(std::move(object));
  } else {
    raw->parent_ = nullptr;
    raw->scene_ = active_.get();
    active_->roots_.push_back(std::move(object));
  }
  // Activation comes last, when the object is already linked in, so Awake can look up its parent
  // and be found itself.
  if (raw->activeInHierarchy()) Activate(*raw);
  return raw;
}

// Builds a copy that belongs to no scene and runs no lifecycle callbacks; Adopt does that part.
// The map from old to new ids lets a field that refers to something inside the tree point to its
// copy, while a reference to the outside stays as it was.
std::unique_ptr<SceneObject> Engine::CloneDetached(const SceneObject& original) {
  CloneMap map;
  std::vector<std::pair<const Component*, Component*>> pairs;
  // First the objects and components, so that every reference inside the tree has its copy...
  auto copyTree = [&](auto& self, const SceneObject& from) -> std::unique_ptr<SceneObject> {
    auto to = std::make_unique<SceneObject>(*this, from.name_);
    to->tag_ = from.tag_;
    to->layer_ = from.layer_;
    to->activeSelf_ = from.activeSelf_;
    to->transform_.localPosition = from.transform_.localPosition;
    to->transform_.localRotation = from.transform_.localRotation;
    to->transform_.localScale = from.transform_.localScale;
    map.ids[CloneMap::Key(from.id_)] = to->id_;
    for (auto& c : from.components_) {
      if (c->destroyPending_) continue;
      // Without a registered class and a factory there is no way to build the copy, so the
      // component is skipped with a warning and the rest of the object is still cloned.
      if (!c->class_ || !c->class_->create) {
        Log::Warning("Instantiate: '" + from.Path() + "' has a component of unregistered class " + c->className() +
                     "; the copy leaves it out");
        continue;
      }
      std::unique_ptr<Component> copy = c->class_->create();
      copy->object_ = to.get();
      copy->class_ = c->class_;
      // The enabled flag is carried over directly because it is not among the registered fields
      // copied below, and Activate will need it.
      copy->enabled_ = c->enabled_;
      map.ids[CloneMap::Key(c->id_)] = copy->id_;
      pairs.emplace_back(c.get(), copy.get());
      to->componentCallbacks_ |= copy->callbacks_;
      to->components_.push_back(std::move(copy));
    }
    for (auto& child : from.children_) {
      auto childCopy = self(self, *child);
      childCopy->parent_ = to.get();
      to->children_.push_back(std::move(childCopy));
    }
    return to;
  };
  // All ids must be in the map before any field is copied, since a field may refer to an object
  // that comes later in the walk.
  auto root = copyTree(copyTree, original);
  // ...then the fields, with references into the tree moved to the copies.
  for (auto& [from, to] : pairs)
    for (const FieldInfo* field : from->class_->AllFields()) field->copy(*from, *to, map);
  return root;
}

SceneObject* Engine::Instantiate(const SceneObject& original, SceneObject* parent) {
  auto copy = CloneDetached(original);
  copy->SetName(original.name() + "(Clone)");
  return Adopt(std::move(copy), parent);
}

SceneObject* Engine::FindTemplate(std::string_view name) const {
  for (auto& [n, root] : templates_)
    if (n == name) return root.get();
  return nullptr;
}

SceneObject* Engine::AddTemplate(std::string name, std::unique_ptr<SceneObject> root) {
  // The first template of a name wins: the tree passed in is freed on return and the caller gets
  // the existing one, so the returned pointer need not be the root it handed over.
  if (SceneObject* existing = FindTemplate(name)) return existing;
  root->parent_ = nullptr;
  root->scene_ = nullptr;
  templates_.emplace_back(std::move(name), std::move(root));
  return templates_.back().second.get();
}

bool Engine::RemoveTemplate(std::string_view name) {
  auto it = std::find_if(templates_.begin(), templates_.end(), [&](const auto& entry) { return entry.first == name; });
  if (it == templates_.end()) return false;
  templates_.erase(it);
  return true;
}

void Engine::Destroy(SceneObject* object) {
  // The flag makes a second request for the same object a no-op, so it is queued once.
  if (!object || object->destroyPending_) return;
  object->destroyPending_ = true;
  SceneObject::StructureChanged();
  destroyObjects_.emplace_back(object);
}

void Engine::Destroy(Component* component) {
  if (!component || component->destroyPending_) return;
  component->destroyPending_ = true;
  destroyComponents_.emplace_back(component);
}

void Engine::FlushDestroyed() {
  // OnDestroy may destroy more; keep going until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The queue is moved out before the walk because OnDisable and OnDestroy may queue more; those
    // land in the emptied member and are taken by the next round.
    auto components = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& h : components)
      if (Component* c = h.Get()) DestroyComponentNow(*c);
    auto objects = std::move(destroyObjects_);
    destroyObjects_.clear();
    // If a parent and its child are both queued, freeing the parent empties the child's handle and
    // the child is skipped.
    for (auto& h : objects)
      if (SceneObject* o = h.Get()) DestroyNow(*o);
  }
}

void Engine::DestroyComponentNow(Component& c) {
  Handle<Component> self(&c);
  if (c.activeAndEnabled_) DisableComponent(c);
  // OnDestroy is paired with Awake: a component whose object was never active gets neither.
  if (self && c.awake_) InvokeSafely(c, &Component::OnDestroy, "OnDestroy");
  if (!self) return;
  SceneObject& object = *c.object_;
  auto& list = object.components_;
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it == list.end()) return;
  list.erase(it);  // frees c
  object.ComponentsChanged();
}

// With detach false the object gets its callbacks but stays in the owner's vector; TearDownScene
// uses this to free all roots together.
void Engine::DestroyNow(SceneObject& object, bool detach) {
  Handle<SceneObject> self(&object);
  object.destroyPending_ = true;
  SceneObject::StructureChanged();
  // Disable the whole subtree first, as a deactivation would.
  auto disableTree = [&](auto& recurse, SceneObject& o) -> void {
    // Indexed loops allow callbacks to append components or children, which are then visited too.
    for (std::size_t i = 0; i < o.components_.size(); ++i)
      if (o.components_[i]->activeAndEnabled_) DisableComponent(*o.components_[i]);
    for (std::size_t i = 0; i < o.children_.size(); ++i) recurse(recurse, *o.children_[i]);
  };
  disableTree(disableTree, object);
  auto destroyTree = [&](auto& recurse, SceneObject& o) -> void {
    for (std::size_t i = 0; i < o.children_.size(); ++i) recurse(recurse, *o.children_[i]);
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
      Component& c = *o.components_[i];
      // Marked before OnDestroy, so a Destroy call on the component from its own callback queues
      // nothing.
      c.destroyPending_ = true;
      if (c.awake_) InvokeSafely(c, &Component::OnDestroy, "OnDestroy");
    }
  };
  if (!self) return;
  destroyTree(destroyTree, object);
  if (!self || !detach) return;
  // The owner is the parent's child list, else the roots of the object's scene, with the active
  // scene as the last resort.
  auto& owner = object.parent_ ? object.parent_->children_ : (object.scene_ ? object.scene_->roots_ : active_->roots_);
  auto it = std::find_if(owner.begin(), owner.end(), [&](const auto& p) { return p.get() == &object; });
  if (it != owner.end()) owner.erase(it);  // frees the subtree
}

void Engine::TearDownScene(Scene& scene) {
  scene.unloading_ = true;
  SceneObject::StructureChanged();
  // Front to back, each root once, including roots that callbacks add on the way; the roots stay
  // in the list until all are done and then go together, so the whole teardown is linear.
  for (;;) {
    std::vector<Handle<SceneObject>> pending;
    // tornDown_ marks roots already handled. Each round gathers the unmarked ones, including any
    // made by OnDestroy in the round before, and the loop ends when a round finds none.
    for (auto& root : scene.roots_)
      if (!root->tornDown_) pending.emplace_back(root.get());
    if (pending.empty()) break;
    for (auto& h : pending) {
      SceneObject* root = h.Get();
      if (!root || root->tornDown_) continue;
      root->tornDown_ = true;
      DestroyNow(*root, false);
    }
  }
  scene.roots_.clear();
  DropStaleCallbacks();
}

void Engine::ReplaceActiveScene(std::string name, int buildIndex, std::vector<std::unique_ptr<SceneObject>> roots) {
  std::unique_ptr<Scene> old = std::move(active_);
  // New objects made while the old scene is torn down land in the old scene and go with it.
  active_ = std::move(old);
  TearDownScene(*active_);
  active_ = std::make_unique<Scene>(std::move(name), buildIndex);
  SceneObject::StructureChanged();
  for (auto& root : roots) {
    root->parent_ = nullptr;
    root->scene_ = active_.get();
    active_->roots_.push_back(std::move(root));
  }
  // Roots are activated only after all of them are in the scene, so an Awake can find its
  // siblings. The snapshot is needed because Awake may create more roots, which Adopt activates
  // itself.
  std::vector<Handle<SceneObject>> snapshot;
  for (auto& root : active_->roots_) snapshot.emplace_back(root.get());
  for (auto& h : snapshot)
    if (SceneObject* root = h.Get(); root && root->activeInHierarchy()) Activate(*root);
  ForEachSystem(&EngineSystem::SceneChanged);
}

void Engine::DontDestroyOnLoad(SceneObject* object) {
  if (!object) return;
  if (object->parent_) {
    Log::Warning("DontDestroyOnLoad only works for top-level objects; '" + object->Path() + "' has a parent");
    return;
  }
  Scene* from = object->scene_;
  // Without a scene the object is not a placed root, as with a template; in the persistent scene
  // there is nothing left to do.
  if (!from || from == persistent_.get()) return;
  auto it = std::find_if(from->roots_.begin(), from->roots_.end(), [&](const auto& p) { return p.get() == object; });
  if (it == from->roots_.end()) return;
  // Ownership moves between the root lists without deactivating anything, so the object gets no
  // callbacks and its running state is kept.
  std::unique_ptr<SceneObject> owned = std::move(*it);
  from->roots_.erase(it);
  SceneObject::StructureChanged();
  object->scene_ = persistent_.get();
  persistent_->roots_.push_back(std::move(owned));
}

SceneObject* Engine::FindWithTag(std::string_view tag) const {
  // Spawning a crowd asks for the same tag once per newcomer, with nothing moved in between.
  if (tagLookup_.valid && tagLookup_.version == SceneObject::structureVersion() && tagLookup_.tag == tag)
    return tagLookup_.found;
  SceneObject* found = nullptr;
  VisitActive([&](SceneObject& o) {
    if (!found && o.tag() == tag) found = &o;
  });
  // A miss is stored as well: a null result is returned from the cache until the structure version
  // or the tag asked for changes.
  tagLookup_.tag.assign(tag);
  tagLookup_.found = found;
  tagLookup_.version = SceneObject::structureVersion();
  tagLookup_.valid = true;
  return found;
}

std::vector<SceneObject*> Engine::FindObjectsWithTag(std::string_view tag) const {
  std::vector<SceneObject*> out;
  VisitActive([&](SceneObject& o) {
    if (o.tag() == tag) out.push_back(&o);
  });
  return out;
}

SceneObject* Engine::Find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    // Only the first slash splits off the root name: "Level/Door/Handle" looks for a root "Level"
    // and asks it for "Door/Handle". A name without a slash matches an object at any depth
    // instead.
    auto slash = nameOrPath.find('/');
    std::string rootName(nameOrPath.substr(0, slash));
    // The same objects as VisitActive: none pending destruction, nor under one that is.
    auto pending = [](const SceneObject* o) {
      for (; o; o = o->parent())
        if (o->destroyPending()) return true;
      return false;
    };
    // The active scene is searched before the persistent one. If several roots share the name, the
    // next is tried when the rest of the path fails in the first.
    for (Scene* scene : {active_.get(), persistent_.get()})
      for (auto& root : scene->roots())
        if (root->name() == rootName && root->activeSelf())
          if (SceneObject* o = root->Find(nameOrPath.substr(slash + 1)); o && o->activeInHierarchy() && !pending(o))
            return o;
    return nullptr;
  }
  SceneObject* found = nullptr;
  VisitActive([&](SceneObject& o) {
    if (!found && o.name() == nameOrPath) found = &o;
  });
  return found;
}

Component* Engine::FindObjectOfClass(const ClassInfo& cls) const {
  Component* found = nullptr;
  VisitActive([&](SceneObject& o) {
    if (found) return;
    for (auto& c : o.components())
      if (!c->destroyPending() && cls.isInstance(*c)) {
        found = c.get();
        return;
      }
  });
  return found;
}

void Engine::ForEachSystem(void (EngineSystem::*hook)(Engine&)) {
  ForEachSystem([this, hook](EngineSystem& s) { (s.*hook)(*this); });
}

// Closes the gaps that RemoveSystem leaves while a walk is under way.
void Engine::DropRemovedSystems() {
  systems_.erase(std::remove(systems_.begin(), systems_.end(), nullptr), systems_.end());
}

void Engine::AddSystem(EngineSystem* system) {
  if (std::find(systems_.begin(), systems_.end(), system) == systems_.end()) systems_.push_back(system);
}

void Engine::RemoveSystem(EngineSystem* system) {
  if (systemWalks_ > 0) {
    // During a walk the slot is set to null rather than erased, so the other systems keep their
    // positions and none is skipped.
    std::replace(systems_.begin(), systems_.end(), system, static_cast<EngineSystem*>(nullptr));
  } else {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), system), systems_.end());
  }
}

void Engine::SetApplicationPaused(bool paused) {
  applicationPaused_ = paused;
  // Targets are gathered before any is called, since OnApplicationPause may change the hierarchy
  // being visited; handles skip those gone by their turn.
  std::vector<Handle<Component>> targets;
  VisitActive([&](SceneObject& o) {
    for (auto& c : o.components())
      if (c->isActiveAndEnabled()) targets.emplace_back(c.get());
  });
  for (auto& h : targets)
    if (Component* c = h.Get()) {
      try {
        c->OnApplicationPause(paused);
      } catch (const std::exception& ex) {
        Log::Error(c->className() + ".OnApplicationPause failed: " + ex.what());
      }
    }
}

void Engine::EnterBackground() {
  if (inBackground_) return;
  // Set first: from here on Step returns at once. The preferences are saved last, so values that
  // components write in OnApplicationPause are included.
  inBackground_ = true;
  if (!applicationPaused_) SetApplicationPaused(true);  // a lost focus has often paused it already
  ForEachSystem([this](EngineSystem& s) { s.Backgrounded(*this, true); });
  // The store has logged why when it fails; the app goes on in the background either way.
  if (prefs_->Save()) Log::Info("application in the background: paused, preferences saved");
  else
    Log::Warning("application in the background: paused, but the preferences could not be saved");
}

void Engine::EnterForeground() {
  if (!inBackground_) return;
  inBackground_ = false;
  // Systems come back before the components are told, the reverse of the order on entering the
  // background, so OnApplicationPause(false) runs after the systems have had their resume hook.
  ForEachSystem([this](EngineSystem& s) { s.Backgrounded(*this, false); });
  SetApplicationPaused(false);
  Log::Info("application in the foreground: resumed");
}

void Engine::LowMemory() {
  ForEachSystem([this](EngineSystem& s) { s.LowMemory(*this); });
  Log::Info("low memory: caches dropped");
}

}  // namespace engine
