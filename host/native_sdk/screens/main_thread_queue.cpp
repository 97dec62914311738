/*
 * Hands closures from posting threads to the draining thread: Post appends under the mutex, and
 * Drain swaps the whole list out and runs it unlocked, so a task can call back into the queue.
 */
#include "host/native_sdk/screens/main_thread_queue.h"

#include <exception>
#include <utility>

#include "engine/log.h"

namespace host::screens {

bool MainThreadQueue::Post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  if (closed_) return false;
  tasks_.push_back(std::move(task));
  return true;
}

int MainThreadQueue::Drain() {
  int ran = 0;
  // Bounded so that a task that keeps posting itself cannot hang a frame.
  for (int round = 0; round < 64; ++round) {
    std::deque<std::function<void()>> batch;
    {
      std::lock_guard lock(mutex_);
      batch.swap(tasks_);
    }
    if (batch.empty()) break;
    for (auto& task : batch) {
      try {
        task();
      } catch (...) {
        engine::Log::Exception(std::current_exception(), "host::screens::MainThreadQueue.Drain ()");
      }
      ++ran;
    }
  }
  return ran;
}

void MainThreadQueue::Close() {
  // Declared before the lock, so the dropped tasks are destroyed after the mutex is released; a
  // captured object's destructor can then use the queue.
  std::deque<std::function<void()>> dropped;
  std::lock_guard lock(mutex_);
  closed_ = true;
  dropped.swap(tasks_);
}

bool MainThreadQueue::Closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

std::size_t MainThreadQueue::Pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}

}  // namespace host::screens
