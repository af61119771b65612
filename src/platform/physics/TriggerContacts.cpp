#include "platform/physics/TriggerContacts.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace engine {

namespace {

bool SamePair(const TriggerPair& pair, HandleId a, HandleId b) {
  return (pair.a.id() == a && pair.b.id() == b) || (pair.a.id() == b && pair.b.id() == a);
}

}  // namespace

void TriggerContacts::Notify(Collider& self, Collider& other, Event event, const TriggerPair& pair) {
  void (Component::*callback)(Collider&) = event == Event::Enter  ? &Component::OnTriggerEnter
                                           : event == Event::Stay ? &Component::OnTriggerStay
                                                                  : &Component::OnTriggerExit;
  const char* what = event == Event::Enter  ? "OnTriggerEnter"
                     : event == Event::Stay ? "OnTriggerStay"
                                            : "OnTriggerExit";
  SceneObject& object = self.sceneObject();
  if (notifyDepth_ == targetLists_.size()) targetLists_.emplace_back();
  std::vector<Handle<Component>>& targets = targetLists_[notifyDepth_];
  struct Level {
    std::size_t& depth;
    explicit Level(std::size_t& d) : depth(d) { ++depth; }
    ~Level() { --depth; }
  } level(notifyDepth_);
  targets.clear();
  for (auto& component : object.components()) targets.emplace_back(component.get());
  Handle<Collider> otherHandle(&other);
  for (auto& handle : targets) {
    if (!otherHandle || !object.activeInHierarchy()) return;
    // An enter or stay whose pair a callback has ended (and made its exit) goes no further.
    if (event != Event::Exit && !FindPair(pair.a.id(), pair.b.id())) return;
    Component* component = handle.Get();
    if (!component || !component->isActiveAndEnabled()) continue;
    try {
      (component->*callback)(other);
    } catch (const std::exception& ex) {
      Log::Error(component->className() + "." + what + " on '" + object.Path() + "' failed: " + ex.what());
    } catch (...) {
      Log::Error(component->className() + "." + what + " on '" + object.Path() + "' failed");
    }
  }
}

TriggerContacts::Entry* TriggerContacts::FindPair(HandleId a, HandleId b) {
  for (auto& entry : pairs_)
    if (SamePair(entry.pair, a, b)) return &entry;
  return nullptr;
}

bool TriggerContacts::Touching(const Collider& a, const Collider& b) const {
  return std::any_of(pairs_.begin(), pairs_.end(),
                     [&](const Entry& e) { return SamePair(e.pair, a.handleId(), b.handleId()); });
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
    if (Entry* old = FindPair(pair.a.id(), pair.b.id())) {
      goesOn_[old - pairs_.data()] = true;
      next.push_back(*old);
    } else {
      next.push_back(Entry{pair});
    }
  }
  for (std::size_t i = 0; i < pairs_.size(); ++i)
    if (!goesOn_[i] && (pairs_[i].enteredA || pairs_[i].enteredB))
      events.push_back({Event::Exit, pairs_[i].pair, pairs_[i].enteredA, pairs_[i].enteredB});
  for (auto& entry : next)
    events.push_back({entry.enteredA || entry.enteredB ? Event::Stay : Event::Enter, entry.pair, true, true});
  pairs_.swap(next);
  for (auto& pending : events) Deliver(pending.event, pending.pair, pending.toA, pending.toB);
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
  for (auto& entry : ended) Deliver(Event::Exit, entry.pair, entry.enteredA, entry.enteredB);
}

void TriggerContacts::Deliver(Event event, const TriggerPair& pair, bool toA, bool toB) {
  // Callbacks may end the pair or change pairs_; look the pair up again before each side.
  auto side = [&](bool isA) {
    Collider* self = (isA ? pair.a : pair.b).Get();
    Collider* other = (isA ? pair.b : pair.a).Get();
    if (!self || !other) return;
    if (event != Event::Exit) {
      Entry* entry = FindPair(pair.a.id(), pair.b.id());
      if (!entry) return;
      (isA ? entry->enteredA : entry->enteredB) = true;
    }
    Notify(*self, *other, event, pair);
  };
  if (toA) side(true);
  if (toB) side(false);
}

}  // namespace engine
