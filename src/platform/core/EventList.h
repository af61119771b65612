#pragma once

#include <functional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Value.h"

namespace engine {

class Component;
class SceneObject;
struct OperationInfo;

// One designer-wired call: an operation of a target component (or of a scene object itself, for
// SetActive) with an optional fixed argument. Resolved when content loads.
struct WiredCall {
  Handle<Component> component;               // set for component operations
  Handle<SceneObject> object;                // the target object; the only target for object operations
  const OperationInfo* operation = nullptr;  // nullptr: the object operation SetActive
  Value argument;
};

// An ordered list of callbacks. Invoke runs the wired calls first, in order, then the run-time
// listeners in the order they were added. Calls whose target is gone are skipped, and a listener
// bound to an owner drops out of the list when its owner is destroyed.
class EventList {
 public:
  using Listener = std::function<void()>;

  void Invoke() const;
  // Returns an id for RemoveListener. The listener lives as long as the list: it must not reach
  // anything that can go before the list does.
  int AddListener(Listener listener) { return Add(std::move(listener), HandleId{}); }
  // Calls `method` on `owner` (a component) for as long as the owner exists; once it is destroyed
  // the listener is no longer called and no longer counted. Returns an id for RemoveListener.
  template <class Owner>
  int AddListener(Owner& owner, void (Owner::*method)()) {
    Handle<Owner> target(&owner);
    return Add(
        [target, method] {
          if (Owner* o = target.Get()) (o->*method)();
        },
        owner.handleId());
  }
  void RemoveListener(int id);
  // Clears the run-time listeners only; wired calls stay.
  void RemoveAllListeners() { listeners_.clear(); }

  void AddWired(WiredCall call) { wired_.push_back(std::move(call)); }
  const std::vector<WiredCall>& wired() const { return wired_; }
  std::vector<WiredCall>& wired() { return wired_; }
  // The run-time listeners that can still run (those whose owner is gone are not counted).
  std::size_t listenerCount() const;
  bool empty() const { return wired_.empty() && listeners_.empty(); }

  // Runs one wired call; false when its target is gone.
  static bool Run(const WiredCall& call);

 private:
  struct Entry {
    int id;
    Listener listener;
    HandleId owner;  // empty for a listener of no owner

    bool OwnerGone() const { return owner.index != 0 && !LiveObjects::Resolve(owner); }
  };
  int Add(Listener listener, HandleId owner);
  std::vector<WiredCall> wired_;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
