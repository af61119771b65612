/*
 * Compares each step's overlaps with those of the step before and turns the difference into enter,
 * stay and exit callbacks. Update and Remove first bring pairs_ and its sorted index up to date,
 * then hand events to Deliver, which calls Notify for each side. Callbacks can call back into this
 * class, so events carry copies of their pairs, and changes_ shows when a place or a check made
 * earlier no longer holds.
 */
#include "platform/physics/TriggerContacts.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace engine {

void TriggerContacts::Notify(Collider& self, Collider& other, Event event, const TriggerPair& pair) {
  void (Component::*callback)(Collider&) = event == Event::Enter  ? &Component::OnTriggerEnter
                                           : event == Event::Stay ? &Component::OnTriggerStay
                                                                  : &Component::OnTriggerExit;
  const char* what = event == Event::Enter  ? "OnTriggerEnter"
                     : event == Event::Stay ? "OnTriggerStay"
                                            : "OnTriggerExit";
  SceneObject& object = self.sceneObject();
  // None of the object's components would hear it (a walker's capsule, say, or a gate that only
  // counts who enters and leaves).
  const std::uint32_t taken = event == Event::Enter  ? kTriggerEnter
                              : event == Event::Stay ? kTriggerStay
                                                     : kTriggerExit;
  if (!(object.componentCallbacks() & taken)) return;
  if (notifyDepth_ == targetLists_.size()) targetLists_.emplace_back();
  std::vector<Handle<Component>>& targets = targetLists_[notifyDepth_];
  // Holds the depth one higher until this call ends, early returns included, so a Notify made from
  // within a callback takes the next list and not this one.
  struct Level {
    std::size_t& depth;
    explicit Level(std::size_t& d) : depth(d) { ++depth; }
    ~Level() { --depth; }
  } level(notifyDepth_);
  targets.clear();
  for (auto& component : object.components()) targets.emplace_back(component.get());
  Handle<Collider> otherHandle(&other);
  // Deliver has just found the pair of an enter or stay, so the loop searches again only after a
  // callback has moved changes_.
  std::uint64_t checked = changes_;
  for (auto& handle : targets) {
    // Losing the other collider or the object's active state ends the whole round; a disabled or
    // destroyed component below is only skipped.
    if (!otherHandle || !object.activeInHierarchy()) return;
    // An enter or stay whose pair a callback has ended (and made its exit) goes no further.
    if (event != Event::Exit && checked != changes_) {
      checked = changes_;
      if (!FindPair(pair.a.id(), pair.b.id())) return;
    }
    Component* component = handle.Get();
    if (!component || !component->isActiveAndEnabled()) continue;
    // An exception is logged and the loop goes on, so one failing component does not cost the
    // others their callback.
    try {
      (component->*callback)(other);
    } catch (const std::exception& ex) {
      Log::Error(component->className() + "." + what + " on '" + object.Path() + "' failed: " + ex.what());
    } catch (...) {
      Log::Error(component->className() + "." + what + " on '" + object.Path() + "' failed");
    }
  }
}

TriggerContacts::IndexEntry TriggerContacts::KeyOf(HandleId a, HandleId b, std::size_t at) {
  // Ordering the two keys makes the result independent of the argument order: keys 9 and 4 give
  // low 4, high 9 either way.
  std::uint64_t ka = a.key(), kb = b.key();
  return ka < kb ? IndexEntry{ka, kb, at} : IndexEntry{kb, ka, at};
}

const TriggerContacts::Entry* TriggerContacts::FindPair(HandleId a, HandleId b) const {
  // The first entry under the key: the same one a search from the front of pairs_ would find.
  IndexEntry key = KeyOf(a, b, 0);
  // Place 0 sorts at or before any entry with these ids, so lower_bound stops at the lowest place;
  // the test below tells a match from the next larger key.
  auto it = std::lower_bound(index_.begin(), index_.end(), key);
  if (it == index_.end() || it->low != key.low || it->high != key.high) return nullptr;
  return &pairs_[it->at];
}

TriggerContacts::Entry* TriggerContacts::FindPair(HandleId a, HandleId b) {
  return const_cast<Entry*>(static_cast<const TriggerContacts&>(*this).FindPair(a, b));
}

void TriggerContacts::Reindex() {
  index_.clear();
  for (std::size_t i = 0; i < pairs_.size(); ++i)
    index_.push_back(KeyOf(pairs_[i].pair.a.id(), pairs_[i].pair.b.id(), i));
  std::sort(index_.begin(), index_.end());
}

bool TriggerContacts::Touching(const Collider& a, const Collider& b) const {
  return FindPair(a.handleId(), b.handleId()) != nullptr;
}

void TriggerContacts::Update(const std::vector<TriggerPair>& now) {
  std::vector<Entry> next;
  std::vector<Pending> events;
  next.swap(nextPairs_);
  events.swap(pending_);
  next.clear();
  events.clear();
  goesOn_.assign(pairs_.size(), false);
  for (auto& pair : now) {
    // pairs_ and index_ still describe the step before, so a hit is a pair that goes on. Copying
    // its entry keeps the entered flags, which choose stay over enter below.
    if (Entry* old = FindPair(pair.a.id(), pair.b.id())) {
      goesOn_[old - pairs_.data()] = true;
      next.push_back(*old);
    } else {
      next.push_back(Entry{pair});
    }
  }
  // Exits are gathered before the swap, while i still matches goesOn_. A pair neither side of
  // which has entered ends without a callback.
  for (std::size_t i = 0; i < pairs_.size(); ++i)
    if (!goesOn_[i] && (pairs_[i].enteredA || pairs_[i].enteredB))
      events.push_back({Event::Exit, pairs_[i].pair, pairs_[i].enteredA, pairs_[i].enteredB});
  pairs_.swap(next);
  // The count moves and the index is rebuilt before the enters and stays are queued: they record
  // this version with their place, and the callbacks search the new index.
  ++changes_;
  Reindex();
  for (std::size_t i = 0; i < pairs_.size(); ++i) {
    const Entry& entry = pairs_[i];
    events.push_back(
        {entry.enteredA || entry.enteredB ? Event::Stay : Event::Enter, entry.pair, true, true, i, changes_});
  }
  for (auto& pending : events) Deliver(pending);
  next.clear();
  events.clear();
  nextPairs_.swap(next);
  pending_.swap(events);
}

void TriggerContacts::Remove(const Collider& collider) {
  HandleId id = collider.handleId();
  std::vector<Entry> ended;
  std::erase_if(pairs_, [&](const Entry& e) {
    bool involved = e.pair.a.id() == id || e.pair.b.id() == id;
    if (involved) ended.push_back(e);
    return involved;
  });
  // With nothing removed, changes_ stays put and the places held by pending events remain good.
  if (ended.empty()) return;
  ++changes_;
  Reindex();  // before the exits: their callbacks may look pairs up or change them again
  for (auto& entry : ended) Deliver({Event::Exit, entry.pair, entry.enteredA, entry.enteredB});
}

TriggerContacts::Entry* TriggerContacts::EntryOf(const Pending& pending) {
  // An unchanged version means the recorded place still holds this pair. Otherwise it may not:
  // once a callback removes place 0, the pair queued at place 2 stands at 1.
  if (pending.version == changes_) return &pairs_[pending.at];
  return FindPair(pending.pair.a.id(), pending.pair.b.id());
}

void TriggerContacts::Deliver(const Pending& pending) {
  // Callbacks may end the pair or change pairs_; look the pair up again before each side.
  auto side = [&](bool isA) {
    const TriggerPair& pair = pending.pair;
    Collider* self = (isA ? pair.a : pair.b).Get();
    Collider* other = (isA ? pair.b : pair.a).Get();
    if (!self || !other) return;
    // An exit skips the lookup because its pair has already left pairs_. For the others the side
    // is marked before its callback: if a's enter ends the pair, a gets the exit and b, not yet
    // entered, hears neither.
    if (pending.event != Event::Exit) {
      Entry* entry = EntryOf(pending);
      if (!entry) return;
      (isA ? entry->enteredA : entry->enteredB) = true;
    }
    Notify(*self, *other, pending.event, pair);
  };
  if (pending.toA) side(true);
  if (pending.toB) side(false);
}

}  // namespace engine
