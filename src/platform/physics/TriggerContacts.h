#pragma once

#include <cstddef>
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
  void Clear() { pairs_.clear(); }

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
  };
  Entry* FindPair(HandleId a, HandleId b);
  // An enter or stay to both sides while the pair lasts; an exit to the sides that entered.
  void Deliver(Event event, const TriggerPair& pair, bool toA, bool toB);
  // Makes the callback on each receiving component of self's object, about `other`.
  void Notify(Collider& self, Collider& other, Event event, const TriggerPair& pair);

  std::vector<Entry> pairs_;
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
