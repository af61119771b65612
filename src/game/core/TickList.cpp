#include "game/core/TickList.h"

#include <algorithm>

namespace game {

void TickList::PreserveRunningView() {
  if (runView_ == &entries_) {
    snapshot_.assign(entries_.begin(), entries_.end());
    runView_ = &snapshot_;
  }
}

void TickList::Append(engine::Component* target, Operation operation) {
  if (!target || !operation) return;
  PreserveRunningView();
  entries_.push_back({engine::Handle<engine::Component>(target), target, operation});
}

void TickList::Remove(engine::Component* target, Operation operation) {
  Entry wanted{engine::Handle<engine::Component>(target), target, operation};
  auto last = std::find(entries_.rbegin(), entries_.rend(), wanted);
  if (last == entries_.rend()) return;
  PreserveRunningView();
  entries_.erase(std::next(last).base());
}

std::size_t TickList::Count(engine::Component* target, Operation operation) const {
  Entry wanted{engine::Handle<engine::Component>(target), target, operation};
  return static_cast<std::size_t>(std::count(entries_.begin(), entries_.end(), wanted));
}

void TickList::Run() {
  if (entries_.empty()) return;
  if (runView_) {
    // A run from inside a run (an operation that runs its own list) walks a copy of its own.
    std::vector<Entry> copy = entries_;
    for (const Entry& entry : copy)
      if (engine::LiveObjects::IsLive(entry.target.id())) entry.operation(*entry.component);
    return;
  }
  struct Guard {
    const std::vector<Entry>*& view;
    ~Guard() { view = nullptr; }
  } guard{runView_};
  runView_ = &entries_;
  const std::size_t count = entries_.size();
  // runView_ is read again at every step: a change to the list moves it to the copy, which holds
  // the same entries at the same positions.
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& entry = (*runView_)[i];
    if (engine::LiveObjects::IsLive(entry.target.id())) entry.operation(*entry.component);
  }
}

}  // namespace game
