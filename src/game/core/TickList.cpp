#include "game/core/TickList.h"

#include <algorithm>

namespace game {

void TickList::Append(engine::Component* target, Operation operation) {
  if (!target || !operation) return;
  entries_.push_back({engine::Handle<engine::Component>(target), operation});
}

void TickList::Remove(engine::Component* target, Operation operation) {
  Entry wanted{engine::Handle<engine::Component>(target), operation};
  auto last = std::find(entries_.rbegin(), entries_.rend(), wanted);
  if (last != entries_.rend()) entries_.erase(std::next(last).base());
}

std::size_t TickList::Count(engine::Component* target, Operation operation) const {
  Entry wanted{engine::Handle<engine::Component>(target), operation};
  return static_cast<std::size_t>(std::count(entries_.begin(), entries_.end(), wanted));
}

void TickList::Run() {
  if (entries_.empty()) return;
  // A run from inside a run (an operation that runs its own list) takes a snapshot of its own.
  std::vector<Entry> nested;
  std::vector<Entry>& snapshot = running_ ? nested : snapshot_;
  snapshot.assign(entries_.begin(), entries_.end());
  struct Guard {
    bool& flag;
    bool previous;
    ~Guard() { flag = previous; }
  } guard{running_, running_};
  running_ = true;
  for (const Entry& entry : snapshot)
    if (engine::Component* target = entry.target.Get()) entry.operation(*target);
}

}  // namespace game
