#include "game/core/TickList.h"

#include <algorithm>

namespace game {

void TickList::PreserveRunningView() {
  if (runView_ && !runOnSnapshot_) {
    snapshot_.assign(entries_.begin(), entries_.end());
    runView_ = snapshot_.data();
    runOnSnapshot_ = true;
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
  // Each entry's live mark holds until some object is freed: only then are the targets looked up.
  const std::uint64_t releases = engine::LiveObjects::releaseCount();
  if (checkedAt_ != releases) {
    for (Entry& entry : entries_) entry.live = engine::LiveObjects::IsLive(entry.target.id());
    checkedAt_ = releases;
  }
  struct Guard {
    const Entry*& view;
    bool& onSnapshot;
    ~Guard() {
      view = nullptr;
      onSnapshot = false;
    }
  } guard{runView_, runOnSnapshot_};
  runView_ = entries_.data();
  const std::size_t count = entries_.size();
  // runView_ is read again at every step: a change to the list moves it to the copy, which holds
  // the same entries at the same positions. An operation that frees an object sends the rest of
  // the run back to looking each target up.
  for (std::size_t i = 0; i < count; ++i) {
    const Entry& entry = runView_[i];
    bool live =
        engine::LiveObjects::releaseCount() == releases ? entry.live : engine::LiveObjects::IsLive(entry.target.id());
    if (live) entry.operation(*entry.component);
  }
}

}  // namespace game
