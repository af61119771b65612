#pragma once

#include <functional>
#include <vector>

#include "platform/Handle.h"
#include "platform/Value.h"

namespace engine {

class Component;
class SceneObject;
struct OperationInfo;

// One designer-wired call: an operation of a target component (or of a scene object itself, for
// SetActive) with an optional fixed argument. Resolved when content loads.
struct WiredCall {
  Handle<Component> component;    // set for component operations
  Handle<SceneObject> object;     // the target object; the only target for object operations
  const OperationInfo* operation = nullptr;  // nullptr: the object operation SetActive
  Value argument;
};

// An ordered list of callbacks. Invoke runs the wired calls first, in order, then the run-time
// listeners in the order they were added. Calls whose target is gone are skipped.
class EventList {
 public:
  using Listener = std::function<void()>;

  void Invoke() const;
  // Returns an id for RemoveListener.
  int AddListener(Listener listener);
  void RemoveListener(int id);
  // Clears the run-time listeners only; wired calls stay.
  void RemoveAllListeners() { listeners_.clear(); }

  void AddWired(WiredCall call) { wired_.push_back(std::move(call)); }
  const std::vector<WiredCall>& wired() const { return wired_; }
  std::vector<WiredCall>& wired() { return wired_; }
  std::size_t listenerCount() const { return listeners_.size(); }
  bool empty() const { return wired_.empty() && listeners_.empty(); }

  // Runs one wired call; false when its target is gone.
  static bool Run(const WiredCall& call);

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  std::vector<WiredCall> wired_;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

}  // namespace engine
