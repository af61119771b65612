#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

// What a suspended routine waits for.
enum class RoutineWait : std::uint8_t {
  None,         // ready
  Seconds,      // scaled game time reaches `until`
  RealSeconds,  // unscaled time reaches `until`
  NextFrame,    // the routine phase of a later frame
  EndOfFrame,   // the end-of-frame phase
  Condition,    // `condition` returns true (tested once a frame)
  Child,        // the nested routine `child` has finished
};

// A timed routine: a C++20 coroutine owned by a component. It starts running at once when started
// and runs until its first wait. It ends when its body returns, when it is stopped, or when its
// owner is disabled or destroyed.
class Routine {
 public:
  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    RoutineWait wait = RoutineWait::None;
    double until = 0;                    // seconds on the clock that `wait` names
    std::int64_t suspendedFrame = 0;     // frame in which the wait began
    bool suspendedAtEndOfFrame = false;  // the wait began in the end-of-frame phase
    std::function<bool()> condition;
    std::uint64_t child = 0;   // id of the nested routine awaited
    std::uint64_t parent = 0;  // id of the routine that awaits this one
    std::exception_ptr error;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using handle_type = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(handle_type h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Gives up ownership of the coroutine frame (to the scheduler).
  handle_type Release() { return std::exchange(handle_, {}); }
  bool valid() const { return static_cast<bool>(handle_); }

  // `co_await Nested()` inside a routine runs Nested as a child with the same owner and resumes
  // when it has finished.
  bool await_ready() const noexcept { return !handle_; }
  bool await_suspend(handle_type parent);
  void await_resume() const noexcept {}

 private:
  handle_type handle_;
};

namespace detail {
template <RoutineWait Kind>
struct TimedWait {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::handle_type h) const;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `seconds` of scaled game time; 0 or less waits until the next frame.
inline detail::TimedWait<RoutineWait::Seconds> WaitForSeconds(double seconds) { return {seconds}; }
// Waits `seconds` of unscaled time; 0 or less waits until the next frame.
inline detail::TimedWait<RoutineWait::RealSeconds> WaitForSecondsRealtime(double seconds) { return {seconds}; }
// Waits until the routine phase of the next frame, whatever the time scale.
inline detail::TimedWait<RoutineWait::NextFrame> NextFrame() { return {0}; }
// Waits until the end-of-frame phase of this frame.
inline detail::TimedWait<RoutineWait::EndOfFrame> EndOfFrame() { return {0}; }

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition && condition(); }
  void await_suspend(Routine::handle_type h);
  void await_resume() const noexcept {}
};

}  // namespace engine
