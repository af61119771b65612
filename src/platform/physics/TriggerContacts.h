#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class Collider;
class Component;

// Two colliders that overlap, at least one of them a trigger. `a` is the one whose trigger found
// the overlap.
struct TriggerPair {
  Handle<Collider> a;
  Handle<Collider> b;
};

// The trigger overlaps of the last fixed step and the callbacks they cause. Each fixed step a pair
// gets exactly one callback: OnTriggerEnter on its first step, OnTriggerStay on each later step and
// OnTriggerExit on the first step it no longer overlaps, or at once when one of its colliders is
// detached (disabled, deactivated or destroyed). Callbacks go to the enabled components of active
// objects (an object whose destruction is pending until the end of the frame still counts): first
// those on a's object (about b), then those on b's (about a). They may enable, disable, create and
// destroy anything: the calls are made from a snapshot that is checked again before each one.
class TriggerContacts {
 public:
  // Replaces the overlaps with those of this step (in the order found) and makes the callbacks:
  // exits of the pairs that ended, then enters and stays in the order found.
  void Update(const std::vector<TriggerPair>& now);
  // Drops the pairs of a collider that leaves physics, making the exits of those already entered.
  void Remove(const Collider& collider);
  // Forgets every pair without callbacks.
  void Clear() {
    pairs_.clear();
    index_.clear();
    ++changes_;
  }

  std::size_t count() const { return pairs_.size(); }
  bool Touching(const Collider& a, const Collider& b) const;

 private:
  enum class Event { Enter, Stay, Exit };
  struct Entry {
    TriggerPair pair;
    // Which sides have had the enter callback: only they get the exit.
    bool enteredA = false;
    bool enteredB = false;
  };
  struct Pending {
    Event event;
    TriggerPair pair;
    bool toA, toB;
    // Where the pair stood in pairs_ while changes_ was `version` (0: look it up).
    std::size_t at = 0;
    std::uint64_t version = 0;
  };
  // A pair's place in pairs_, under its colliders' ids in order (the same for (a, b) and (b, a)).
  struct IndexEntry {
    std::uint64_t low, high;
    std::size_t at;
    bool operator<(const IndexEntry& o) const {
      if (low != o.low) return low < o.low;
      if (high != o.high) return high < o.high;
      return at < o.at;
    }
  };
  static IndexEntry KeyOf(HandleId a, HandleId b, std::size_t at);
  // The pair of a and b in either order, or nullptr; O(log n) through index_.
  Entry* FindPair(HandleId a, HandleId b);
  const Entry* FindPair(HandleId a, HandleId b) const;
  // Sorts index_ anew for pairs_ as they stand: after every change to pairs_, before any callback.
  void Reindex();
  // An enter or stay to both sides while the pair lasts; an exit to the sides that entered.
  void Deliver(const Pending& pending);
  // The entry of a pending enter or stay, while it lasts: no search unless pairs_ changed since.
  Entry* EntryOf(const Pending& pending);
  // Makes the callback on each receiving component of self's object, about `other`.
  // For an enter or stay, the pair must last at the call (and is looked up again after any change).
  void Notify(Collider& self, Collider& other, Event event, const TriggerPair& pair);

  std::vector<Entry> pairs_;
  std::vector<IndexEntry> index_;  // one per entry of pairs_, by key (then place)
  std::uint64_t changes_ = 1;      // moves on whenever pairs_ changes (entries added, removed or moved)
  // Scratch kept for its capacity, so that a step allocates nothing once the lists have grown.
  // Update takes nextPairs_ and pending_ out while it makes callbacks; Notify takes one list of
  // targets per nesting level (a callback may end pairs, whose exits notify again), and the deque
  // keeps the outer lists in place while inner ones are added.
  std::vector<Entry> nextPairs_;
  std::vector<Pending> pending_;
  std::vector<bool> goesOn_;
  std::deque<std::vector<Handle<Component>>> targetLists_;
  std::size_t notifyDepth_ = 0;
};

}  // namespace engine
