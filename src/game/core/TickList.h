#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace game {

// An ordered list of (target component, operation) pairs, run in order. The same pair may occur
// more than once. A run calls the entries the list holds when the run begins: entries appended
// during a run are first called by the next run, and entries removed during a run are still called
// later in that run. An entry whose target no longer exists is passed over.
// An exception thrown by an operation ends the run; the next run starts from the beginning.
class TickList {
 public:
  using Operation = void (*)(engine::Component&);

  struct Entry {
    engine::Handle<engine::Component> target;
    engine::Component* component = nullptr;  // used only while target.id() is live
    Operation operation = nullptr;
    // Whether target was live when the list last looked; looked at again only after an object was freed.
    bool live = true;
    bool operator==(const Entry& other) const { return target == other.target && operation == other.operation; }
  };

  // The operation for member function Op of its class, e.g. TickList::Of<&UIManager::TickUpdate>().
  template <auto Op>
  static Operation Of() {
    return &Thunk<Op>;
  }

  void Append(engine::Component* target, Operation operation);
  // Removes the last entry equal to (target, operation); nothing when there is none.
  void Remove(engine::Component* target, Operation operation);
  template <auto Op, class C>
  void Append(C* target) {
    Append(target, Of<Op>());
  }
  template <auto Op, class C>
  void Remove(C* target) {
    Remove(target, Of<Op>());
  }

  void Run();
  bool empty() const { return entries_.empty(); }
  std::size_t size() const { return entries_.size(); }
  std::size_t Count(engine::Component* target, Operation operation) const;
  const std::vector<Entry>& entries() const { return entries_; }

 private:
  template <class M>
  struct MemberClass;
  template <class C>
  struct MemberClass<void (C::*)()> {
    using type = C;
  };
  template <auto Op>
  static void Thunk(engine::Component& target) {
    using C = typename MemberClass<decltype(Op)>::type;
    (static_cast<C&>(target).*Op)();
  }

  // Called before entries_ changes: a run in progress goes on over a copy of the list as it was.
  void PreserveRunningView();

  std::vector<Entry> entries_;
  // The copy a run switches to when the list changes under it; reused, so that a steady frame
  // allocates nothing, and unused (no copy at all) while nothing changes during a run.
  std::vector<Entry> snapshot_;
  const Entry* runView_ = nullptr;  // the entries the current run walks; nullptr when idle
  bool runOnSnapshot_ = false;      // the current run walks snapshot_
  std::uint64_t checkedAt_ = 0;     // LiveObjects::releaseCount() when the entries' live marks were set
};

}  // namespace game
