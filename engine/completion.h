#pragma once
// Completion: a one-shot "done" flag that a routine can co_await. Whoever
// does the work (a web request, a download, a dialog) keeps a copy and calls
// Complete(); the waiting routine resumes in the routine step of the next
// frame that sees it done. Copies share one state. Complete() may be called
// from any thread; the routine always resumes on the main thread.

#include <atomic>
#include <memory>

namespace engine {

class Completion {
 public:
  Completion() : state_(std::make_shared<std::atomic<bool>>(false)) {}

  /// Marks the work done (idempotent, any thread).
  void Complete() { state_->store(true, std::memory_order_release); }
  /// True once Complete() was called on any copy.
  bool IsDone() const { return state_->load(std::memory_order_acquire); }

 private:
  std::shared_ptr<std::atomic<bool>> state_;
};

}  // namespace engine
