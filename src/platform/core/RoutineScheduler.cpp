#include "platform/core/RoutineScheduler.h"

#include <algorithm>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
// Clock comparisons allow for the rounding of summed frame times (120 frames of 1/60 s are 2 s).
constexpr double kClockSlack = 1e-7;
}  // namespace

template <RoutineWait Kind>
void detail::TimedWait<Kind>::await_suspend(Routine::handle_type h) const {
  auto& p = h.promise();
  const Time& t = p.scheduler->time();
  p.wait = Kind;
  p.suspendedFrame = t.frameCount;
  p.suspendedAtEndOfFrame = p.scheduler->inEndOfFrame();
  if constexpr (Kind == RoutineWait::Seconds) p.until = t.time + seconds;
  if constexpr (Kind == RoutineWait::RealSeconds) p.until = t.unscaledTime + seconds;
}
template struct detail::TimedWait<RoutineWait::Seconds>;
template struct detail::TimedWait<RoutineWait::RealSeconds>;
template struct detail::TimedWait<RoutineWait::NextFrame>;
template struct detail::TimedWait<RoutineWait::EndOfFrame>;

void WaitUntil::await_suspend(Routine::handle_type h) {
  auto& p = h.promise();
  p.wait = RoutineWait::Condition;
  p.suspendedFrame = p.scheduler->time().frameCount;
  p.condition = std::move(condition);
}

bool Routine::await_suspend(handle_type parent) {
  auto& p = parent.promise();
  p.wait = RoutineWait::Child;
  p.suspendedFrame = p.scheduler->time().frameCount;
  p.child = p.scheduler->StartChild(parent, std::move(*this));
  if (p.child != 0) return true;
  p.wait = RoutineWait::None;
  // The child finished at once: carry on without suspending, unless it failed or stopped its owner,
  // which ends this routine too once it has suspended.
  return !p.scheduler->Continues(parent);
}

RoutineScheduler::~RoutineScheduler() {
  for (auto& e : entries_)
    if (e.handle) e.handle.destroy();
}

RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) {
  for (auto& e : entries_)
    if (e.id == id && !e.dead) return &e;
  return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::Find(std::uint64_t id) const {
  for (auto& e : entries_)
    if (e.id == id && !e.dead) return &e;
  return nullptr;
}

std::uint64_t RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return 0;
  Entry entry;
  entry.id = nextId_++;
  entry.handle = routine.Release();
  entry.owner = owner;
  entry.handle.promise().scheduler = this;
  std::uint64_t id = entry.id;
  entries_.push_back(entry);
  Resume(entries_.size() - 1);
  bool running = Find(id) != nullptr;
  SweepIfIdle();
  return running ? id : 0;
}

std::uint64_t RoutineScheduler::StartChild(Routine::handle_type parent, Routine child) {
  if (!child.valid()) return 0;
  Entry entry;
  entry.id = nextId_++;
  entry.handle = child.Release();
  entry.handle.promise().scheduler = this;
  for (auto& e : entries_)
    if (e.handle == parent) {
      entry.owner = e.owner;
      entry.handle.promise().parent = e.id;
    }
  std::uint64_t id = entry.id;
  entries_.push_back(entry);
  Resume(entries_.size() - 1);
  return Find(id) ? id : 0;
}

void RoutineScheduler::Resume(std::size_t index) {
  std::uint64_t id = entries_[index].id;
  Routine::handle_type handle = entries_[index].handle;
  entries_[index].running = true;
  handle.promise().wait = RoutineWait::None;
  ++depth_;
  handle.resume();
  --depth_;
  // The vector may have grown while the routine ran: find the entry again.
  Entry* entry = Find(id);
  if (!entry) return;
  entry->running = false;
  if (handle.promise().error) {
    try {
      std::rethrow_exception(handle.promise().error);
    } catch (const std::exception& ex) {
      Log::Error(std::string("routine ended by an exception: ") + ex.what());
    } catch (...) {
      Log::Error("routine ended by an exception");
    }
    Finish(*entry);
    return;
  }
  if (handle.done() || !entry->owner) Finish(*entry);
}

void RoutineScheduler::Finish(Entry& entry) {
  if (entry.dead) return;
  if (entry.running) {
    // Stopped from inside its own body: the frame is freed once the body has suspended.
    entry.owner.Reset();
    return;
  }
  std::uint64_t parent = entry.handle.promise().parent;
  bool completed = entry.handle.done() && !entry.handle.promise().error;
  Routine::handle_type handle = std::exchange(entry.handle, {});
  entry.dead = true;
  // Destructors in the frame may start routines: `entry` may move, and no sweep may run meanwhile.
  ++depth_;
  handle.destroy();
  --depth_;
  if (!parent) return;
  // A finished child lets its parent go on at once; a stopped child ends the parent as well.
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.id != parent || e.dead) continue;
    if (!completed) {
      Finish(e);
    } else if (!e.running && e.handle.promise().wait == RoutineWait::Child) {
      Resume(i);
    }
    return;
  }
}

void RoutineScheduler::SweepIfIdle() {
  if (depth_ == 0 && !inPhase_) Sweep();
}

void RoutineScheduler::Sweep() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return e.dead; }),
                 entries_.end());
}

void RoutineScheduler::Stop(std::uint64_t id) {
  if (Entry* e = Find(id)) {
    std::uint64_t child = e->handle.promise().wait == RoutineWait::Child ? e->handle.promise().child : 0;
    e->handle.promise().parent = 0;
    Finish(*e);
    if (child) Stop(child);
  }
  SweepIfIdle();
}

void RoutineScheduler::StopAll(const Component* owner) {
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.dead) continue;
    Component* o = e.owner.Get();
    if (o == owner || (!o && !e.running)) {
      e.handle.promise().parent = 0;
      Finish(e);
    }
  }
  SweepIfIdle();
}

bool RoutineScheduler::IsRunning(std::uint64_t id) const { return Find(id) != nullptr; }

bool RoutineScheduler::Continues(Routine::handle_type routine) const {
  for (const auto& e : entries_)
    if (e.handle == routine && !e.dead) return static_cast<bool>(e.owner);
  return false;
}

std::size_t RoutineScheduler::Count() const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.dead; }));
}

bool RoutineScheduler::IsDue(const Routine::promise_type& p, bool endOfFrame) const {
  if (endOfFrame) {
    // A wait begun during this end-of-frame phase is for the end of the next frame.
    return p.wait == RoutineWait::EndOfFrame && (p.suspendedFrame < time_.frameCount || !p.suspendedAtEndOfFrame);
  }
  // Every wait but end-of-frame lasts at least until the next frame.
  if (p.suspendedFrame >= time_.frameCount) return false;
  switch (p.wait) {
    case RoutineWait::None: return true;
    case RoutineWait::NextFrame: return true;
    case RoutineWait::Seconds: return time_.time + kClockSlack >= p.until;
    case RoutineWait::RealSeconds: return time_.unscaledTime + kClockSlack >= p.until;
    case RoutineWait::Condition: return !p.condition || p.condition();
    case RoutineWait::EndOfFrame:
    case RoutineWait::Child: return false;
  }
  return false;
}

void RoutineScheduler::ResumeFramePhase() { ResumePhase(false); }

void RoutineScheduler::ResumeEndOfFramePhase() { ResumePhase(true); }

void RoutineScheduler::ResumePhase(bool endOfFrame) {
  inPhase_ = true;
  inEndOfFrame_ = endOfFrame;
  // Routines started during this phase sit past `count` or wait from this frame: not due now.
  std::size_t count = entries_.size();
  for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
    Entry& e = entries_[i];
    if (e.dead || e.running) continue;
    if (!e.owner) {
      Finish(e);
      continue;
    }
    if (IsDue(e.handle.promise(), endOfFrame)) Resume(i);
  }
  inEndOfFrame_ = false;
  inPhase_ = false;
  if (depth_ == 0) Sweep();
}

}  // namespace engine
