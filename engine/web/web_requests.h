#pragma once
// WebRequests: the app's pool of web workers (a frame system, added to the
// app on first use). Work submitted here runs on a worker thread; what it
// returns (a "finish" function) runs on the main thread in the systems step of
// a later frame. Web requests and bundle downloads are built on it.
//
// Workers and servers: up to kWorkers transfers run at once, and at most
// kPerServer of them for one server (UrlText::ServerKey), so a server that
// stalls holds two workers at most and every other request (a local file,
// another server) still runs; work beyond a server's share waits in the
// queue, in order, while later work for other servers goes ahead of it.
//
// Threads: Submit and the frame step are main-thread calls; the work runs on
// one of the worker threads and must not touch the scene or log (log
// subscribers expect the main thread): it returns what to log with its finish.
// A work function that throws is logged (Exception) on the main thread.
//
// Shutdown (app shutdown, or the destructor): asks running work to stop
// (`cancel` becomes true), joins the workers and drops finishes that did not
// run: nothing runs after the app is gone.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/frame_system.h"

namespace engine {

class App;

class WebRequests : public FrameSystem {
 public:
  /// Runs on the main thread after the work finished.
  using Finish = std::function<void()>;
  /// Runs on a worker; `cancel` turns true when the app shuts down.
  using Work = std::function<Finish(const std::atomic<bool>& cancel)>;

  /// The system of `app`, added when missing.
  static WebRequests& Of(App& app);

  static constexpr int kWorkers = 6;
  static constexpr int kPerServer = 2;

  explicit WebRequests(int workerCount = kWorkers, int perServer = kPerServer);
  ~WebRequests() override;

  /// Queues `work` (main thread). `server` is the key of the server it talks
  /// to ("" for local work, which has no share limit).
  void Submit(Work work, std::string server = "");
  /// Work queued or running plus finishes not yet run.
  std::size_t Pending() const;
  /// Work queued or running (its finish not yet ready). A caller that waits
  /// for real transfers waits while this is above 0 without running frames,
  /// so no game time passes for however long the transfers take.
  std::size_t InFlight() const;

  void Step(double deltaSeconds) override;
  int Order() const override { return -100; }
  void Shutdown() override;

 private:
  struct Queued {
    Work work;
    std::string server;
  };
  void WorkerLoop();
  /// The first queued work whose server has a free share, or end (locked).
  std::deque<Queued>::iterator NextRunnable();

  const int workerCount_;
  const int perServer_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Queued> queue_;
  std::map<std::string, int> runningPerServer_;
  std::vector<Finish> finished_;
  std::size_t running_ = 0;
  bool stopping_ = false;
  std::atomic<bool> cancel_{false};
  std::vector<std::thread> workers_;
};

}  // namespace engine
