#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// A generational id into the process-wide table of live engine objects (scene objects and
// components). A slot is reused after its object is gone, with a new generation, so an old id never
// resolves to the newcomer, not even in another engine instance of the same process. Main thread only.
struct HandleId {
  std::uint32_t index = 0;       // 0 is never a live slot
  std::uint32_t generation = 0;
  bool operator==(const HandleId&) const = default;
};

class LiveObjects {
 public:
  static HandleId Acquire(void* object);
  static void Release(HandleId id);
  static void* Resolve(HandleId id) {
    auto& slots = Slots();
    if (id.index == 0 || id.index >= slots.size()) return nullptr;
    const Slot& slot = slots[id.index];
    return slot.generation == id.generation ? slot.object : nullptr;
  }
  static std::size_t LiveCount();

 private:
  struct Slot {
    void* object = nullptr;
    std::uint32_t generation = 0;
  };
  static std::vector<Slot>& Slots();
  static std::vector<std::uint32_t>& FreeList();
};

// A weak reference to a scene object or component: reads as empty once the target is destroyed.
// T is SceneObject or a Component class; the table stores the SceneObject* or Component* base pointer.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T* target) {
    if (target) id_ = target->handleId();
  }
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Handle(const Handle<U>& other) : id_(other.id()) {}

  // The live target, or nullptr.
  T* Get() const { return static_cast<T*>(static_cast<typename T::HandleBase*>(LiveObjects::Resolve(id_))); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool Alive() const { return Get() != nullptr; }
  void Reset() { id_ = {}; }
  HandleId id() const { return id_; }
  bool operator==(const Handle& other) const { return id_ == other.id_; }

  // For handles made from a base handle whose dynamic type is known to be T.
  static Handle FromId(HandleId id) {
    Handle h;
    h.id_ = id;
    return h;
  }

 private:
  HandleId id_;
};

}  // namespace engine
