/*
 * Runs delayed tasks on a small set of threads, taken from one queue ordered by due time. Post
 * adds a task and wakes the workers; each runs Loop, which sleeps until the earliest task is due
 * and runs it with the mutex released. On the manual clock, AdvanceTo opens a window in which due
 * tasks may run and blocks until none is left. One mutex guards the queue, the counters and the
 * flags.
 */
#include "host/ads/ad_workers.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/log.h"

namespace host::ads {

AdWorkers::AdWorkers(int threads) {
  // New threads block on this mutex in Loop until both lists are filled.
  std::lock_guard<std::mutex> lock(mutex_);
  for (int i = 0; i < threads; ++i) {
    threads_.emplace_back([this] { Loop(); });
    ids_.push_back(threads_.back().get_id());
  }
}

AdWorkers::~AdWorkers() { Shutdown(); }

void AdWorkers::Post(double delaySeconds, std::function<void()> task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (stopping_) return;
    const auto due = Now() + std::chrono::duration_cast<Clock::duration>(
                                 std::chrono::duration<double>(std::max(0.0, delaySeconds)));
    // The running number makes tasks with equal due times start in the order they were posted.
    tasks_.push(Task{due, nextOrder_++, std::move(task)});
  }
  wake_.notify_all();
}

AdWorkers::Clock::time_point AdWorkers::Now() const {
  if (!manual_) return Clock::now();
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(manualSeconds_)));
}

// Looking at the top is enough, as it has the earliest due time.
bool AdWorkers::IdleNow() const { return running_ == 0 && (tasks_.empty() || tasks_.top().due > Now()); }

void AdWorkers::UseManualClock() {
  std::lock_guard<std::mutex> lock(mutex_);
  manual_ = true;
  manualSeconds_ = 0;
}

void AdWorkers::AdvanceTo(double seconds) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!manual_ || stopping_ || threads_.empty()) return;
  // The clock does not go back: at 2.0, a call with 1.5 leaves it at 2.0.
  manualSeconds_ = std::max(manualSeconds_, seconds);
  advancing_ = true;
  wake_.notify_all();
  idle_.wait(lock, [this] { return stopping_ || IdleNow(); });
  advancing_ = false;
}

void AdWorkers::Shutdown() {
  std::vector<std::thread> threads;
  std::priority_queue<Task, std::vector<Task>, std::greater<Task>> dropped;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    // Swapping leaves nothing to join for a second call, and the dropped tasks are destroyed after
    // the mutex is released.
    threads.swap(threads_);
    dropped.swap(tasks_);
  }
  wake_.notify_all();
  // Frees a caller still waiting in AdvanceTo.
  idle_.notify_all();
  for (std::thread& thread : threads) thread.join();
}

bool AdWorkers::OnWorker() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return std::find(ids_.begin(), ids_.end(), std::this_thread::get_id()) != ids_.end();
}

std::size_t AdWorkers::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return tasks_.size() + running_;
}

void AdWorkers::Loop() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (true) {
    if (stopping_) return;
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    if (const Clock::time_point due = tasks_.top().due; due > Now() || (manual_ && !advancing_)) {
      // A copy: wait_until reads its deadline again after waking, when a
      // Post may have moved the queue's storage. The manual clock moves
      // only by AdvanceTo, which wakes the workers.
      if (manual_) {
        wake_.wait(lock);
      } else {
        wake_.wait_until(lock, due);
      }
      continue;
    }
    // top() is const, hence the cast. Moving out run leaves due and order intact for the
    // comparisons in pop.
    std::function<void()> run = std::move(const_cast<Task&>(tasks_.top()).run);
    tasks_.pop();
    ++running_;
    lock.unlock();
    try {
      run();
    } catch (const std::exception& failure) {
      engine::Log::Error(std::string("ads host: a worker task failed: ") + failure.what());
    } catch (...) {
      engine::Log::Error("ads host: a worker task failed");
    }
    // Releases the task's captures without the mutex held, so a destructor among them may call
    // Post, and before the task counts as finished.
    run = nullptr;
    lock.lock();
    --running_;
    if (manual_ && IdleNow()) idle_.notify_all();
  }
}

}  // namespace host::ads
