#pragma once
// AdWorkers: the stand-in ads library's own threads. Tasks run after a delay
// (real time: an advert "loads" while the game keeps running), in due-time
// order, on one of the worker threads, never on the main thread; this is
// where the library calls the client's listeners, as the real library does.
//
// Shutdown (explicit, or the destructor) stops taking tasks, drops the ones
// still waiting and joins the threads; a task already running finishes first.
// A task that throws is logged and the worker goes on.
//
// Headless runs count the delays in game time instead (UseManualClock): a
// task runs only inside an AdvanceTo that has passed its time, and AdvanceTo
// returns only when every task due by then has run, so the same frames see
// the same listener calls on every run, still from the worker threads.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace host::ads {

class AdWorkers {
 public:
  explicit AdWorkers(int threads = 2);
  ~AdWorkers();
  AdWorkers(const AdWorkers&) = delete;
  AdWorkers& operator=(const AdWorkers&) = delete;

  /// Runs `task` on a worker after `delaySeconds` (0: as soon as one is
  /// free). Ignored after Shutdown.
  void Post(double delaySeconds, std::function<void()> task);
  /// Drops waiting tasks and joins the threads; idempotent (any thread but a
  /// worker's own).
  void Shutdown();
  /// From now on delays count on the clock AdvanceTo sets (starting at 0)
  /// instead of real time. Call before the first Post.
  void UseManualClock();
  /// Sets the manual clock to `seconds` and waits until every task due by
  /// then has run, with the tasks those post that are due as well. Not from
  /// a worker.
  void AdvanceTo(double seconds);
  /// True when the caller is one of these workers.
  bool OnWorker() const;
  /// Tasks waiting or running.
  std::size_t Pending() const;

 private:
  using Clock = std::chrono::steady_clock;
  struct Task {
    Clock::time_point due;
    uint64_t order;
    std::function<void()> run;
    bool operator>(const Task& other) const { return due != other.due ? due > other.due : order > other.order; }
  };
  void Loop();
  /// Now on the clock in use (caller holds mutex_).
  Clock::time_point Now() const;
  /// True when no task is running and none is due (caller holds mutex_).
  bool IdleNow() const;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::priority_queue<Task, std::vector<Task>, std::greater<Task>> tasks_;
  uint64_t nextOrder_ = 0;
  std::size_t running_ = 0;
  bool stopping_ = false;
  bool manual_ = false;
  double manualSeconds_ = 0;
  /// On the manual clock tasks run only inside AdvanceTo, so what the main
  /// thread posts between two frames runs in the next frame, not whenever a
  /// worker gets to it.
  bool advancing_ = false;
  std::vector<std::thread> threads_;
  std::vector<std::thread::id> ids_;
};

}  // namespace host::ads
