#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"

namespace engine {

class Component;

// Runs the timed routines of one engine. Routines are kept in start order and resumed in that
// order; a routine started during a phase first waits from the frame it was started in.
class RoutineScheduler {
 public:
  explicit RoutineScheduler(const Time& time) : time_(time) {}
  ~RoutineScheduler();
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // Runs `routine` at once up to its first wait. Returns its id (0 when it already finished).
  std::uint64_t Start(Component* owner, Routine routine);
  void Stop(std::uint64_t id);
  void StopAll(const Component* owner);
  bool IsRunning(std::uint64_t id) const;

  void ResumeFramePhase();       // the routine phase of the frame
  void ResumeEndOfFramePhase();  // end-of-frame waits
  std::size_t Count() const;

  // Used by the awaiters.
  const Time& time() const { return time_; }
  bool inEndOfFrame() const { return inEndOfFrame_; }
  std::uint64_t StartChild(Routine::handle_type parent, Routine child);
  // False once `routine` has been stopped (it ends as soon as it suspends).
  bool Continues(Routine::handle_type routine) const;

 private:
  struct Entry {
    std::uint64_t id = 0;
    Routine::handle_type handle;
    Handle<Component> owner;
    bool running = false;
    bool dead = false;
  };
  Entry* Find(std::uint64_t id);
  const Entry* Find(std::uint64_t id) const;
  void Resume(std::size_t index);
  // One pass over the routines that were waiting when it began; `endOfFrame` picks the waits it ends.
  void ResumePhase(bool endOfFrame);
  void Finish(Entry& entry);
  void Sweep();
  void SweepIfIdle();
  bool IsDue(const Routine::promise_type& p, bool endOfFrame) const;

  const Time& time_;
  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
  int depth_ = 0;  // nesting of Resume calls; entries are swept only at depth 0
  bool inEndOfFrame_ = false;
  bool inPhase_ = false;
};

}  // namespace engine
