#pragma once

#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

// A generational id into the process-wide table of live engine objects (scene objects and
// components). A slot is reused after its object is gone, with a new generation, so an old id never
// resolves to the newcomer, not even in another engine instance of the same process. Main thread only.
struct HandleId {
  std::uint32_t index = 0;  // 0 is never a live slot
  std::uint32_t generation = 0;
  bool operator==(const HandleId&) const = default;
  // One number per id, for maps and sorted lists.
  std::uint64_t key() const { return (std::uint64_t(index) << 32) | generation; }
};

class LiveObjects {
 public:
  static HandleId Acquire(void* object);
  static void Release(HandleId id);
  static void* Resolve(HandleId id) {
    return id.index < generations_.size() && IsLive(id) ? objects_[id.index] : nullptr;
  }
  // True while the object behind `id` exists; `id` must come from Acquire or be the empty id (the
  // table never shrinks, so such ids are always in range). Reads only the small, dense generation
  // table: the hot check of tick lists.
  static bool IsLive(HandleId id) { return generations_[id.index] == id.generation; }
  static std::size_t LiveCount();
  // Moves on every time an object is freed: while it stands still, whatever was live still is.
  static std::uint64_t releaseCount() { return releases_; }

 private:
  // Plain statics, not function-local ones: lookups run for every tick-list entry and pay no
  // initialisation guard. Slot 0 stays empty; its generation 1 never matches the empty id.
  static std::vector<void*> objects_;
  static std::vector<std::uint32_t> generations_;
  static std::vector<std::uint32_t> free_;
  static std::uint64_t releases_;
};

inline std::vector<void*> LiveObjects::objects_(1, nullptr);
inline std::vector<std::uint32_t> LiveObjects::generations_(1, 1);
inline std::vector<std::uint32_t> LiveObjects::free_;
inline std::uint64_t LiveObjects::releases_ = 0;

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
