#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/EventList.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Value.h"

namespace engine::ui {

namespace detail {
// Wired calls of a value event. A call marked dynamic receives the event's value as its argument;
// the others keep their fixed argument.
struct ValueEventCalls {
  EventList calls;            // wired calls only
  std::vector<bool> dynamic;  // parallel to calls.wired()

  void Run(const Value& value) const;
  bool Read(const nlohmann::json& j, ArgKind kind, FieldContext& ctx);
  nlohmann::json Write() const;
  // The shared event-list schema requires an argument for SetActive; a bool event does not.
  static nlohmann::json BoolSchema();
};
}  // namespace detail

// An event carrying a value (float for sliders, bool for toggles). Invoke runs the wired calls
// first, in order, then the run-time listeners in the order they were added. In content it is an
// event list; an entry without "argument" whose operation takes a T is dynamic: it receives the
// event's value. Without "component" an entry is the target's SetActive (dynamic for bool events).
template <class T>
class ValueEvent {
 public:
  using Listener = std::function<void(T)>;

  void Invoke(T value) const {
    wired_.Run(Value(value));
    std::size_t count = listeners_.size();
    for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
      Listener listener = listeners_[i].listener;  // a copy survives its own removal
      listener(value);
    }
  }
  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    int id = nextId_++;
    listeners_.push_back({id, std::move(listener)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  // Clears the run-time listeners only; wired calls stay.
  void RemoveAllListeners() { listeners_.clear(); }

  // A designer-style call: `dynamicArgument` passes the event's value instead of call.argument.
  void AddWired(WiredCall call, bool dynamicArgument) {
    wired_.calls.AddWired(std::move(call));
    wired_.dynamic.push_back(dynamicArgument);
  }
  const std::vector<WiredCall>& wired() const { return wired_.calls.wired(); }
  bool IsDynamic(std::size_t index) const { return index < wired_.dynamic.size() && wired_.dynamic[index]; }
  std::size_t listenerCount() const { return listeners_.size(); }

  detail::ValueEventCalls& calls() { return wired_; }
  const detail::ValueEventCalls& calls() const { return wired_; }

 private:
  struct Entry {
    int id;
    Listener listener;
  };
  detail::ValueEventCalls wired_;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};

template <class T>
constexpr ArgKind ValueEventKind() {
  if constexpr (std::is_same_v<T, float>) return ArgKind::Float;
  else if constexpr (std::is_same_v<T, bool>)
    return ArgKind::Bool;
  else if constexpr (std::is_same_v<T, int>)
    return ArgKind::Int;
  else
    return ArgKind::String;
}

}  // namespace engine::ui

namespace engine {

template <class T>
struct FieldTraits<ui::ValueEvent<T>> {
  static const char* TypeName() { return "events"; }
  static bool Read(const nlohmann::json& j, ui::ValueEvent<T>& out, FieldContext& ctx) {
    return out.calls().Read(j, ui::ValueEventKind<T>(), ctx);
  }
  static nlohmann::json Write(const ui::ValueEvent<T>& event) { return event.calls().Write(); }
  static void Remap(ui::ValueEvent<T>& event, const CloneMap& map) {
    event.RemoveAllListeners();  // listeners belong to the original's code
    FieldTraits<EventList>::Remap(event.calls().calls, map);
  }
  static nlohmann::json Schema() {
    if constexpr (std::is_same_v<T, bool>) return ui::detail::ValueEventCalls::BoolSchema();
    else
      return FieldTraits<EventList>::Schema();
  }
};

}  // namespace engine
