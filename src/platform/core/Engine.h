#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Application.h"
#include "platform/core/Handle.h"
#include "platform/core/Random.h"
#include "platform/core/RoutineScheduler.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"

namespace engine {

class ComponentRegistry;
class PreferenceStore;
class EngineSystem;
struct ClassInfo;

// One running game: scenes, objects, time, routines and the frame. All lifecycle dispatch lives
// here (see Activate / Deactivate / Step), so its order is written down once.
class Engine {
 public:
  // `registry` and `prefs` must outlive the engine. Without a store the engine keeps an
  // in-memory one of its own.
  explicit Engine(const ComponentRegistry* registry = nullptr, PreferenceStore* prefs = nullptr);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine that game code's static lookups (singletons, the preference helpers) talk to: the
  // newest engine still alive. nullptr when there is none.
  static Engine* Current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  Application& application() { return application_; }
  PreferenceStore& prefs() { return *prefs_; }
  const ComponentRegistry* registry() const { return registry_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }

  // The scene objects are created in. Starts as an empty scene named "Untitled".
  Scene& activeScene() { return *active_; }
  // The scene of objects kept across scene loads.
  Scene& persistentScene() { return *persistent_; }

  // One frame of `deltaSeconds` unscaled seconds. Order:
  //   1. a pending scene load advances, or its scene takes over; then systems' BeginFrame
  //   2. Start of newly enabled components; fixed steps (FixedUpdate, then systems' FixedStep)
  //   3. Start of newly enabled components; Update
  //   4. routines
  //   5. systems' Animate
  //   6. LateUpdate, then systems' LateFrame
  //   7. systems' Render
  //   8. end-of-frame routines
  //   9. deferred destruction
  // Does nothing while the application is in the background: a phone runs no frames then.
  void Step(float deltaSeconds);

  // Creates an empty object at the top of the active scene (or under `parent`).
  SceneObject* CreateObject(std::string name, SceneObject* parent = nullptr);
  // Puts a detached top-level object into the active scene (or under `parent`) and wakes it if active.
  SceneObject* Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent = nullptr);
  // A copy of `original` and its children with their registered fields; references inside the
  // copied tree point at the copies. Works on scene objects and on templates. The copy's name is
  // the original's followed by "(Clone)".
  SceneObject* Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  // Copies a tree without putting it anywhere: the copy sleeps until adopted.
  std::unique_ptr<SceneObject> CloneDetached(const SceneObject& original);

  // Templates: object trees kept asleep outside every scene, by name, for the life of the engine.
  // Content references them and Instantiate copies them.
  SceneObject* FindTemplate(std::string_view name) const;
  SceneObject* AddTemplate(std::string name, std::unique_ptr<SceneObject> root);
  // Forgets template `name` (its objects go at once; handles to them read empty). For content
  // reloads: the next load builds it again from its file. False when there is no such template.
  bool RemoveTemplate(std::string_view name);

  // Destroyed at the end of this frame: disabled first, then OnDestroy.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  // Moves a top-level object into the persistent scene; an object under a parent is refused.
  void DontDestroyOnLoad(SceneObject* object);

  // Searches active objects of the loaded scenes (active scene, then the persistent one).
  SceneObject* FindWithTag(std::string_view tag) const;
  std::vector<SceneObject*> FindObjectsWithTag(std::string_view tag) const;
  // By name, or by a path of names from a root ("HUD/Panel/Label").
  SceneObject* Find(std::string_view nameOrPath) const;
  // The first component of `cls` on an active object (enabled or not).
  Component* FindObjectOfClass(const ClassInfo& cls) const;
  template <class T>
  T* FindObjectOfType() const {
    T* found = nullptr;
    VisitActive([&](SceneObject& o) {
      if (found) return;
      for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) {
          found = t;
          return;
        }
    });
    return found;
  }
  template <class T>
  std::vector<T*> FindObjectsOfType() const {
    std::vector<T*> out;
    VisitActive([&](SceneObject& o) {
      for (auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyPending()) out.push_back(t);
    });
    return out;
  }
  // Objects active in the hierarchy of the loaded scenes, depth first, roots in scene order.
  template <class F>
  void VisitActive(F&& visit) const {
    for (Scene* scene : {active_.get(), persistent_.get()}) {
      if (scene->unloading()) continue;
      for (auto& root : scene->roots()) VisitActiveTree(*root, visit);
    }
  }

  void AddSystem(EngineSystem* system);
  void RemoveSystem(EngineSystem* system);

  // Tells every active component that the application lost (true) or regained (false) focus.
  void SetApplicationPaused(bool paused);

  // The phone's app lifecycle, called by the front end between frames. Going to the background
  // pauses the application (SetApplicationPaused(true)), tells the systems (sound pauses) and
  // saves the preferences, since a phone may end a backgrounded app without another word; coming
  // back tells the systems and resumes the application. Repeated calls in the same direction do
  // nothing. A front end does not step the engine while it is in the background.
  void EnterBackground();
  void EnterForeground();
  bool inBackground() const { return inBackground_; }
  // The platform is short of memory: the systems drop their caches (what is in use stays).
  void LowMemory();

  // True while Step runs or game code is called from outside it (an OutsideCall); a scene switch
  // asked for then waits for the next frame boundary, since tearing the scene down under running
  // game code is never safe.
  bool stepping() const { return stepping_ || outsideCalls_ > 0; }

  // Marks a call into game code made between frames (a script's `call`, an input event).
  class OutsideCall {
   public:
    explicit OutsideCall(Engine& engine) : engine_(engine) { ++engine_.outsideCalls_; }
    ~OutsideCall() { --engine_.outsideCalls_; }
    OutsideCall(const OutsideCall&) = delete;
    OutsideCall& operator=(const OutsideCall&) = delete;

   private:
    Engine& engine_;
  };

  // Destroys every object of the active scene except the persistent ones and installs `roots`
  // as the new scene; the new objects wake, all before any of them starts. Used by SceneManager.
  void ReplaceActiveScene(std::string name, int buildIndex, std::vector<std::unique_ptr<SceneObject>> roots);

  // Lifecycle entry points for SceneObject and Component.
  void OnActiveFlagChanged(SceneObject& object, bool wasActiveInHierarchy);
  void OnEnabledFlagChanged(Component& component);
  void OnComponentAttached(Component& component);

 private:
  template <class F>
  static void VisitActiveTree(SceneObject& object, F& visit) {
    if (!object.activeSelf() || object.destroyPending()) return;
    visit(object);
    for (auto& child : object.children()) VisitActiveTree(*child, visit);
  }

  void Activate(SceneObject& object);
  void Deactivate(SceneObject& object);
  void EnableComponent(Component& component);
  void DisableComponent(Component& component);
  void RunPendingStarts();
  void DispatchCallback(Callback which);
  void FlushDestroyed();
  // Disables and destroys the object's tree; `detach` takes it out of its owner's list (and frees it).
  void DestroyNow(SceneObject& object, bool detach = true);
  void DestroyComponentNow(Component& component);
  void TearDownScene(Scene& scene);
  void InvokeSafely(Component& component, void (Component::*callback)(), const char* what);
  // The frame callbacks of the snapshot in scratch_: a direct virtual call each, in a loop of its
  // own per callback, with InvokeSafely's try/catch and the failure logging kept out of line.
  template <void (Component::*callback)()>
  void DispatchScratch(const char* what);
  // Logs a lifecycle callback that threw; `reason` is the exception's text, or nullptr.
  static void ReportFailure(const Component& component, const char* what, const char* reason);
  std::vector<Handle<Component>>& CallbackList(Callback which);
  void DropStaleCallbacks();
  void ForEachSystem(void (EngineSystem::*hook)(Engine&));
  // By index, without a copy (a steady frame allocates nothing): a system added during a hook runs
  // later in the same walk; a removed system is never called again (its slot is cleared, and the
  // list compacted afterwards).
  template <class F>
  void ForEachSystem(F&& call) {
    ++systemWalks_;
    for (std::size_t i = 0; i < systems_.size(); ++i)
      if (EngineSystem* s = systems_[i]) call(*s);
    if (--systemWalks_ == 0) DropRemovedSystems();
  }
  void DropRemovedSystems();

  const ComponentRegistry* registry_;
  bool inBackground_ = false;
  bool applicationPaused_ = false;  // the last SetApplicationPaused
  std::unique_ptr<PreferenceStore> ownPrefs_;
  PreferenceStore* prefs_;
  Time time_;
  Random random_;
  Application application_;
  RoutineScheduler routines_;
  SceneManager scenes_;
  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<EngineSystem*> systems_;
  int systemWalks_ = 0;  // nesting of ForEachSystem
  std::vector<std::pair<std::string, std::unique_ptr<SceneObject>>> templates_;

  // A disabled component's entries stay (skipped) until the next DropStaleCallbacks, so that
  // disabling many components, as a scene teardown does, costs linear time.
  std::vector<Handle<Component>> update_, fixedUpdate_, lateUpdate_;
  bool staleCallbacks_ = false;
  std::vector<Handle<Component>> scratch_;  // snapshot of a callback list while it is dispatched
  std::vector<Handle<Component>> pendingStart_, startScratch_;
  std::vector<Handle<SceneObject>> destroyObjects_;
  std::vector<Handle<Component>> destroyComponents_;
  double fixedAccumulator_ = 0;
  bool tearingDown_ = false;
  bool stepping_ = false;
  // The last FindWithTag, good while no object has changed since (SceneObject::structureVersion).
  struct TagLookup {
    std::string tag;
    SceneObject* found = nullptr;
    std::uint64_t version = 0;
    bool valid = false;
  };
  mutable TagLookup tagLookup_;
  int outsideCalls_ = 0;
};

}  // namespace engine
