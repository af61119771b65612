/*
 * Runs and maintains a list of callbacks made of two parts: calls wired in content, which go
 * through Run, and listeners added by code, which are found by id. Both hold their targets by
 * handle or owner id, so a destroyed target is noticed at call time.
 */
#include "platform/core/EventList.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/SceneObject.h"

namespace engine {

const char* ArgKindName(ArgKind kind) {
  switch (kind) {
    case ArgKind::None: return "none";
    case ArgKind::Bool: return "bool";
    case ArgKind::Int: return "int";
    case ArgKind::Float: return "float";
    case ArgKind::String: return "string";
    case ArgKind::Object: return "object";
  }
  return "none";
}

// A null operation selects the object branch. A component call checks the component handle alone
// and leaves the object handle unread.
bool EventList::Run(const WiredCall& call) {
  if (!call.operation) {
    SceneObject* target = call.object.Get();
    if (!target) return false;
    // SetActive without a bool argument deactivates the target.
    const bool* active = std::get_if<bool>(&call.argument);
    target->SetActive(active ? *active : false);
    return true;
  }
  Component* target = call.component.Get();
  if (!target) return false;
  call.operation->invoke(*target, call.argument);
  return true;
}

void EventList::Invoke() const {
  // A call may add listeners or remove them; those added now first run next time.
  std::size_t wiredCount = wired_.size();
  // The second bound matters when a call shortens the wired list while it runs.
  for (std::size_t i = 0; i < wiredCount && i < wired_.size(); ++i) Run(wired_[i]);
  // By id, not index: a listener removed meanwhile is skipped without shifting the others.
  std::vector<int> ids;
  ids.reserve(listeners_.size());
  for (const Entry& e : listeners_) ids.push_back(e.id);
  for (int id : ids) {
    auto it = std::find_if(listeners_.begin(), listeners_.end(), [id](const Entry& e) { return e.id == id; });
    if (it == listeners_.end() || it->OwnerGone()) continue;
    Listener listener = it->listener;  // a copy survives its own removal
    listener();
  }
}

int EventList::Add(Listener listener, HandleId owner) {
  // Dropping dead entries here keeps the list from growing when short-lived owners keep
  // subscribing.
  std::erase_if(listeners_, [](const Entry& e) { return e.OwnerGone(); });
  int id = nextId_++;
  listeners_.push_back({id, std::move(listener), owner});
  return id;
}

void EventList::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const Entry& e) { return e.id == id || e.OwnerGone(); });
}

std::size_t EventList::listenerCount() const {
  return static_cast<std::size_t>(
      std::count_if(listeners_.begin(), listeners_.end(), [](const Entry& e) { return !e.OwnerGone(); }));
}

}  // namespace engine
