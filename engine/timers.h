#pragma once
// Timers: one-shot and repeating timers on game time, owned by a component
// (by instance id; 0 = owned by nobody) and cancelled with it. Main thread.
//
// Order: timers due in a frame fire in due-time order (ties: scheduling
// order), in the timer step of the frame. A timer scheduled while timers
// fire waits for the next frame. A repeating timer's next due time is its
// previous due time plus the period, so the schedule never drifts; a frame
// longer than a period fires it once for each period that passed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Clock;

class Timers {
 public:
  explicit Timers(const Clock& clock) : clock_(&clock) {}

  /// Schedules `fn` after `delaySeconds` of game time and then, when
  /// `repeatSeconds` is given (>= 0), repeatedly; `repeatSeconds` of 0 means
  /// once per frame. Returns the timer id.
  uint64_t Schedule(uint64_t ownerId, std::string ownerName, std::string key,
                    std::function<void()> fn, double delaySeconds, double repeatSeconds = -1);
  /// Cancels the owner's timers with `key`.
  void Cancel(uint64_t ownerId, std::string_view key);
  /// Cancels every timer of the owner.
  void CancelAll(uint64_t ownerId);
  /// Cancels one timer by id.
  void CancelId(uint64_t timerId);
  /// True when the owner has a pending timer with `key`.
  bool IsScheduled(uint64_t ownerId, std::string_view key) const;
  /// Pending timers (all owners).
  std::size_t Count() const;

  /// The timer step: fires every timer due at the clock's current game time.
  /// A timer that throws is logged (level Exception) and, when repeating,
  /// stays scheduled. The cost is linear in the number of timers (none due:
  /// constant), and a steady state allocates nothing.
  void Step();
  /// Drops every timer (app shutdown).
  void Clear();

 private:
  struct Timer {
    // What the step reads first, together.
    std::function<void()> fn;
    double due;
    double period;  // < 0: one-shot
    uint64_t id;
    int64_t frameScheduled;
    int64_t lastFiredFrame = -1;
    int firings = 0;  // in the current step
    bool cancelled = false;
    uint64_t owner;
    std::string ownerName;
    std::string key;
  };
  using Owned = std::unique_ptr<Timer>;
  static bool Earlier(const Timer& a, const Timer& b) {
    return a.due != b.due ? a.due < b.due : a.id < b.id;
  }
  template <class Pred>
  void CancelWhere(Pred pred);
  void MergeIncoming();
  void MergeBack(std::size_t dueEnd);

  const Clock* clock_;
  // Pending timers ordered by (due, id); a timer owns its callback at a
  // fixed address (a callback may schedule more while it runs).
  std::vector<Owned> timers_;
  // Scheduled since the last step, in scheduling order; merged in by Step.
  std::vector<Owned> incoming_;
  // Reused by Step: the merge target, and repeating timers due again within
  // the same step (a min-heap on (due, id)).
  std::vector<Owned> scratch_;
  std::vector<Timer*> again_;
  uint64_t nextId_ = 1;
  bool stepping_ = false;
};

}  // namespace engine
