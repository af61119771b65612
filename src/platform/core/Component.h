#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {

class Engine;
class SceneObject;
class Transform;
struct ClassInfo;
class Collider;

// Engine callbacks that a component class takes per frame. A class names the ones it overrides in its
// constructor (ReceiveCallbacks), so that the engine only calls components that have work to do.
enum Callback : std::uint32_t {
  kUpdate = 1u << 0,
  kFixedUpdate = 1u << 1,
  kLateUpdate = 1u << 2,
  kAnimatorMove = 1u << 3,  // takes over root motion: the animator calls OnAnimatorMove instead of moving the object
  // May take OnTriggerEnter / OnTriggerStay / OnTriggerExit. Every component starts with all
  // three; a component made by AddComponent<T> or by the registry loses each that T does not
  // override, so that physics can pass over objects none of whose components would hear it (a
  // gate that counts who enters and leaves hears nothing of those who stay).
  kTriggerEnter = 1u << 4,
  kTriggerStay = 1u << 5,
  kTriggerExit = 1u << 6,
  kTriggerCallbacks = kTriggerEnter | kTriggerStay | kTriggerExit,
};

// Base of every component. Lifecycle, as the engine dispatches it:
//   Awake      the first time its object is active in the hierarchy (once)
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      before its first frame callback (once; after every object of a loading scene is awake)
//   Update / FixedUpdate / LateUpdate   while enabled, if taken with ReceiveCallbacks
//   OnDisable  when it stops being enabled or active; its routines end here
//   OnDestroy  when it or its object is destroyed (disabled first), if it was ever awake
class Component {
 public:
  using HandleBase = Component;

  Component();
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnAnimatorMove() {}

  // The enabled flag of this component alone.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object active in the hierarchy.
  bool isActiveAndEnabled() const { return activeAndEnabled_; }

  SceneObject& sceneObject() const { return *object_; }
  Transform& transform() const;
  Engine& engine() const;
  const std::string& name() const;  // the object's name
  // The registered class, or nullptr for a class that was never registered.
  const ClassInfo* classInfo() const { return class_; }
  // "GameManager", or the C++ type name of an unregistered class.
  std::string className() const;

  // Starts a routine owned by this component; it runs at once up to its first wait.
  // Returns an id for StopRoutine, or 0 if the routine ended before waiting (or this component
  // is not active and enabled, in which case it does not run at all).
  std::uint64_t StartRoutine(Routine routine);
  void StopRoutine(std::uint64_t id);
  void StopAllRoutines();

  HandleId handleId() const { return id_; }
  std::uint32_t callbacks() const { return callbacks_; }
  // For whoever makes a T: drops each trigger callback's flag that T does not override (the
  // address of an inherited member is of the class that declares it).
  template <class T>
  static void NoteTriggerCallbacks(T& component) {
    using Base = void (Component::*)(Collider&);
    std::uint32_t& callbacks = static_cast<Component&>(component).callbacks_;
    if constexpr (std::is_same_v<decltype(&T::OnTriggerEnter), Base>) callbacks &= ~std::uint32_t(kTriggerEnter);
    if constexpr (std::is_same_v<decltype(&T::OnTriggerStay), Base>) callbacks &= ~std::uint32_t(kTriggerStay);
    if constexpr (std::is_same_v<decltype(&T::OnTriggerExit), Base>) callbacks &= ~std::uint32_t(kTriggerExit);
  }
  bool awake() const { return awake_; }
  bool started() const { return started_; }
  bool destroyPending() const { return destroyPending_; }

 protected:
  void ReceiveCallbacks(std::uint32_t callbacks);

 private:
  friend class Engine;
  friend class SceneObject;
  friend class ComponentRegistry;
  SceneObject* object_ = nullptr;
  const ClassInfo* class_ = nullptr;
  HandleId id_;
  std::uint32_t callbacks_ = kTriggerCallbacks;
  std::uint32_t listed_ = 0;  // the callback lists holding an entry for it (stale while not activeAndEnabled_)
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool activeAndEnabled_ = false;  // OnEnable has run and OnDisable has not
  bool destroyPending_ = false;
};

}  // namespace engine
