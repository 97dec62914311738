#pragma once
// Routines: the scheduler of the app's routines (see routine.h). Main thread
// only. A routine is owned by a component (by instance id) or by nobody
// (owner 0: lives until it ends or the app ends).

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/routine.h"

namespace engine {

class Clock;

class Routines {
 public:
  explicit Routines(const Clock& clock);
  ~Routines();
  Routines(const Routines&) = delete;
  Routines& operator=(const Routines&) = delete;

  /// Takes `routine` and runs it at once until its first wait. `ownerId` is
  /// the owning component's instance id (0: none); `ownerName` names it in log
  /// lines. Returns an empty handle when the routine is empty or finished
  /// without waiting.
  RoutineHandle Start(uint64_t ownerId, std::string ownerName, Routine routine);
  /// Stops a routine (and the child it waits for); its frame is destroyed and
  /// it never resumes. Stopping a routine that is running right now takes
  /// effect when it next suspends. Unknown handles are ignored.
  void Stop(RoutineHandle handle);
  /// Stops every routine of `ownerId`.
  void StopAll(uint64_t ownerId);
  /// True while the routine has not finished or been stopped.
  bool IsRunning(RoutineHandle handle) const;
  /// Number of live routines (all owners).
  std::size_t Count() const;
  /// Number of live routines of `ownerId`.
  std::size_t CountOf(uint64_t ownerId) const;

  /// The routine step of a frame: resumes every routine whose wait is over,
  /// in start order. Routines started during the step wait for the next one.
  /// Linear in the number of routines.
  void Step();
  /// Destroys every routine (app shutdown).
  void Clear();

  /// Game time / unscaled time the waits are measured against (the frame's clock).
  double Now(bool realtime) const;

  /// Used by Routine::promise_type while the scheduler resumes a routine: the
  /// routine being resumed, so a child awaited inside it can be adopted.
  static Routines* Resuming();

 private:
  struct Entry {
    uint64_t id;
    uint64_t owner;
    std::string ownerName;
    Routine::Handle handle;
    int64_t waitFrame;  // frame in which the current wait began
    uint64_t parent = 0;
    bool stopped = false;
    bool running = false;
    bool finished = false;
  };

  Entry* FindEntry(uint64_t id);
  const Entry* FindEntry(uint64_t id) const;
  bool Ready(Entry& entry);
  /// Resumes one routine and then the child it started, if any.
  void Resume(Entry& entry);
  void Finish(Entry& entry);
  uint64_t Add(uint64_t owner, std::string ownerName, Routine::Handle handle, uint64_t parent);
  void Sweep();

  const Clock* clock_;
  // unique_ptr: entries keep their address while routines start others.
  std::vector<std::unique_ptr<Entry>> entries_;
  uint64_t nextId_ = 1;
  int resumeDepth_ = 0;
  std::size_t finishedCount_ = 0;  // finished entries not swept yet
};

}  // namespace engine
