#pragma once
// MainThreadQueue: work handed from the host's own thread to the engine's
// main thread, where every widget is created and changed.
//
// Post may be called from any thread; the task waits under the queue's one
// mutex and runs on the main thread when the screen layer drains the queue
// (its frame-system step, every frame). Tasks run in posting order, outside
// the lock, so a task may post again (that one runs in the same drain). After
// Close, posted tasks are dropped: the app is shutting down and has no main
// thread left to run them.

#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace host::screens {

class MainThreadQueue {
 public:
  /// Queues `task` for the main thread (any thread). False when closed.
  bool Post(std::function<void()> task);
  /// Runs every queued task, including those posted while draining (main
  /// thread). A throwing task is logged and the others still run. Returns
  /// how many ran.
  int Drain();
  /// Drops what waits and refuses further tasks.
  void Close();
  bool Closed() const;
  std::size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::deque<std::function<void()>> tasks_;
  bool closed_ = false;
};

}  // namespace host::screens
