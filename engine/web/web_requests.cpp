/*
 * Moves work from the main thread to worker threads and its results back. Submit queues work and
 * starts workers as needed; WorkerLoop takes the first entry NextRunnable allows, runs it unlocked
 * and puts its finish in a list that Step empties on the main thread. One mutex guards the queue,
 * the counters, the finishes and the stop flag, while cancellation is an atomic that running work
 * can poll.
 */
#include "engine/web/web_requests.h"

#include <exception>
#include <memory>
#include <utility>

#include "engine/app.h"
#include "engine/log.h"

namespace engine {

WebRequests& WebRequests::Of(App& app) {
  if (auto* existing = app.GetSystem<WebRequests>()) return *existing;
  return app.AddSystem(std::make_unique<WebRequests>());
}

// Both limits are at least 1; with 0, queued work would never run.
WebRequests::WebRequests(int workerCount, int perServer)
    : workerCount_(workerCount < 1 ? 1 : workerCount), perServer_(perServer < 1 ? 1 : perServer) {}

WebRequests::~WebRequests() { Shutdown(); }

void WebRequests::Submit(Work work, std::string server) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (stopping_) {
    Log::Warning("WebRequests: work submitted after shutdown is dropped");
    return;
  }
  queue_.push_back({std::move(work), std::move(server)});
  // Workers start on first use, so an app that never goes online has no threads.
  if (workers_.size() < static_cast<std::size_t>(workerCount_) && workers_.size() < queue_.size() + running_) {
    // A thread is added only when queued plus running work outnumbers the workers: with one idle
    // worker and one entry none is added, with one busy worker and one entry a second starts.
    workers_.emplace_back([this] { WorkerLoop(); });
  }
  wake_.notify_one();
}

std::size_t WebRequests::Pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + running_ + finished_.size();
}

std::size_t WebRequests::InFlight() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return queue_.size() + running_;
}

void WebRequests::WorkerLoop() {
  for (;;) {
    Work work;
    std::string server;
    {
      std::unique_lock<std::mutex> lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || NextRunnable() != queue_.end(); });
      if (stopping_) return;
      // The lock has been held since the wait's test, so the entry found there is still in the
      // queue and this is not end().
      auto next = NextRunnable();
      work = std::move(next->work);
      server = std::move(next->server);
      queue_.erase(next);
      // Counted under the same lock that removed the entry, so Pending and InFlight never miss it
      // in between.
      ++running_;
      if (!server.empty()) ++runningPerServer_[server];
    }
    Finish finish;
    try {
      finish = work(cancel_);
    } catch (...) {
      // Never let a failure escape into the worker thread; it is logged on
      // the main thread, where log subscribers run.
      finish = [failure = std::current_exception()] { Log::Exception(failure, "engine::WebRequests worker"); };
    }
    {
      std::lock_guard<std::mutex> lock(mutex_);
      --running_;
      if (!server.empty() && --runningPerServer_[server] <= 0) runningPerServer_.erase(server);
      // Published under the same lock that lowers running_, so Pending does not drop to 0 before
      // the finish is listed. An empty finish means there is nothing to do on the main thread.
      if (finish && !stopping_) finished_.push_back(std::move(finish));
    }
    // Work held back by its server's share may run now.
    if (!server.empty()) wake_.notify_all();
  }
}

// With a share of 2 and A, A, A, B queued, the two first A run, the third is passed over and B is
// returned. The caller must hold mutex_.
std::deque<WebRequests::Queued>::iterator WebRequests::NextRunnable() {
  for (auto it = queue_.begin(); it != queue_.end(); ++it) {
    if (it->server.empty()) return it;
    auto running = runningPerServer_.find(it->server);
    if (running == runningPerServer_.end() || running->second < perServer_) return it;
  }
  return queue_.end();
}

void WebRequests::Step(double) {
  std::vector<Finish> ready;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapped out so the finishes run without the lock: one that calls Submit would otherwise
    // deadlock. Finishes that arrive meanwhile wait for the next Step.
    ready.swap(finished_);
  }
  for (Finish& finish : ready) {
    try {
      finish();
    } catch (...) {
      Log::Exception(std::current_exception(), "engine::WebRequests.Finish ()");
    }
  }
}

// Can run twice, since the destructor calls it again; the second call finds no workers to join.
void WebRequests::Shutdown() {
  std::vector<std::thread> workers;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    cancel_.store(true);
    queue_.clear();
    workers.swap(workers_);
  }
  wake_.notify_all();
  // Joined without the lock, because a worker needs it to record the end of its work before it can
  // leave its loop.
  for (std::thread& worker : workers) worker.join();
  std::lock_guard<std::mutex> lock(mutex_);
  finished_.clear();
}

}  // namespace engine
