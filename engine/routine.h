#pragma once
// Routine: a C++20 coroutine that runs across frames on the main thread.
//
//   engine::Routine Blink(Label& label) {
//     for (int i = 0; i < 3; ++i) {
//       label.text = "!";
//       co_await engine::WaitSeconds{0.5};
//       label.text = "";
//       co_await engine::NextFrame{};
//     }
//   }
//   ...  StartRoutine(Blink(*label));
//
// What a routine may co_await:
//   NextFrame{}              resume in the routine step of the next frame
//   WaitSeconds{s}           resume in the first frame whose game time is at
//                            least s seconds after the wait began (scaled time)
//   WaitSecondsRealtime{s}   the same on unscaled time
//   WaitUntil{predicate}     resume in the first frame where predicate() is true
//   Completion               resume once it is completed (see completion.h)
//   Routine                  run the child routine (at once, until its first
//                            wait) and resume when it has finished
// Every wait lasts at least one frame. Waits are checked once per frame in
// the routine step, against the clock sampled for that frame.
//
// Lambdas: a coroutine's parameters are copied into its frame, a lambda's
// captures are not (the frame keeps a pointer to the closure). Calling a
// capturing lambda as a temporary, StartRoutine([x]() -> Routine {...}()),
// leaves the frame pointing at a dead closure. Pass the lambda itself,
// StartRoutine([x]() -> Routine {...}): Component::StartRoutine then keeps
// the closure alive for as long as the coroutine frame. The same rule holds
// for references passed to a coroutine function: what they name must outlive
// the routine.
//
// A routine belongs to the component that started it. When the component is
// destroyed, its object deactivated, or StopRoutine is called, the routine's
// frame is destroyed (its locals' destructors run) and it never resumes. A
// failure thrown inside a routine ends that routine and is logged at level
// Exception.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>

#include "engine/completion.h"

namespace engine {

/// Resume in the next frame.
struct NextFrame {};
/// Resume after `seconds` of game (scaled) time.
struct WaitSeconds {
  double seconds = 0;
};
/// Resume after `seconds` of unscaled time.
struct WaitSecondsRealtime {
  double seconds = 0;
};
/// Resume in the first frame in which `condition()` is true (checked once per
/// frame, on the main thread).
struct WaitUntil {
  std::function<bool()> condition;
};

class Routine;

/// Identifies a started routine (for StopRoutine). Empty when nothing started.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

namespace detail {
/// What a suspended routine waits for.
struct WaitForChild {
  uint64_t child = 0;
};
struct WaitForTime {
  double due = 0;
  bool realtime = false;
};
using RoutineWait =
    std::variant<NextFrame, WaitForTime, WaitUntil, Completion, WaitForChild>;
}  // namespace detail

class Routine {
 public:
  struct promise_type {
    detail::RoutineWait wait = NextFrame{};
    std::exception_ptr failure;
    // A child routine awaited by this one, handed to the scheduler on suspend.
    std::coroutine_handle<promise_type> pendingChild;
    // What the frame needs alive while it exists (a lambda's closure); freed
    // with the frame, after its locals.
    std::shared_ptr<void> keepAlive;

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { failure = std::current_exception(); }

    std::suspend_always await_transform(NextFrame w) {
      wait = w;
      return {};
    }
    std::suspend_always await_transform(WaitSeconds w);
    std::suspend_always await_transform(WaitSecondsRealtime w);
    std::suspend_always await_transform(WaitUntil w) {
      wait = std::move(w);
      return {};
    }
    std::suspend_always await_transform(Completion c) {
      wait = std::move(c);
      return {};
    }
    std::suspend_always await_transform(Routine child);
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  /// A routine that was never started is destroyed here without running.
  ~Routine() { Reset(); }

  /// True when this object holds a coroutine that was not handed to the scheduler.
  bool Valid() const { return static_cast<bool>(handle_); }
  /// Keeps `owner` alive as long as the coroutine frame exists.
  void KeepAlive(std::shared_ptr<void> owner) {
    if (handle_) handle_.promise().keepAlive = std::move(owner);
  }
  /// Gives up ownership of the coroutine (the scheduler takes it).
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
