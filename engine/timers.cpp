#include "engine/timers.h"

#include <algorithm>
#include <utility>

#include "engine/clock.h"
#include "engine/log.h"

namespace engine {
namespace {
// A repeating timer with a tiny period could fire millions of times after a
// long stall; past this many firings in one step the rest wait for the next
// frames (the schedule itself is kept, so nothing drifts).
constexpr int kMaxFiringsPerTimerPerStep = 1000;
}  // namespace

uint64_t Timers::Schedule(uint64_t ownerId, std::string ownerName, std::string key,
                          std::function<void()> fn, double delaySeconds, double repeatSeconds) {
  Timer t;
  t.id = nextId_++;
  t.owner = ownerId;
  t.ownerName = std::move(ownerName);
  t.key = std::move(key);
  t.fn = std::move(fn);
  t.due = clock_->Time() + (delaySeconds > 0 ? delaySeconds : 0);
  t.period = repeatSeconds;
  t.frameScheduled = clock_->FrameCount();
  timers_.push_back(std::move(t));
  return timers_.back().id;
}

void Timers::Cancel(uint64_t ownerId, std::string_view key) {
  std::erase_if(timers_, [&](const Timer& t) { return t.owner == ownerId && t.key == key; });
}

void Timers::CancelAll(uint64_t ownerId) {
  std::erase_if(timers_, [&](const Timer& t) { return t.owner == ownerId; });
}

void Timers::CancelId(uint64_t timerId) {
  std::erase_if(timers_, [&](const Timer& t) { return t.id == timerId; });
}

bool Timers::IsScheduled(uint64_t ownerId, std::string_view key) const {
  return std::any_of(timers_.begin(), timers_.end(),
                     [&](const Timer& t) { return t.owner == ownerId && t.key == key; });
}

std::size_t Timers::Count() const { return timers_.size(); }

void Timers::Step() {
  const double now = clock_->Time();
  const int64_t frame = clock_->FrameCount();
  // Timers scheduled from inside a timer get ids at or above this and wait.
  const uint64_t idLimit = nextId_;
  std::vector<std::pair<uint64_t, int>> firings;  // per-timer count this step

  auto firedCount = [&](uint64_t id) -> int& {
    for (auto& f : firings) {
      if (f.first == id) return f.second;
    }
    firings.emplace_back(id, 0);
    return firings.back().second;
  };

  for (;;) {
    // The earliest due timer (ties: scheduling order). Timers may be
    // cancelled or added by each callback, so search again every time.
    std::size_t best = timers_.size();
    for (std::size_t i = 0; i < timers_.size(); ++i) {
      const Timer& t = timers_[i];
      if (t.id >= idLimit || t.frameScheduled >= frame || t.due > now) continue;
      if (t.period == 0 && t.lastFiredFrame == frame) continue;
      if (t.period > 0 && firedCount(t.id) >= kMaxFiringsPerTimerPerStep) continue;
      if (best == timers_.size() || t.due < timers_[best].due ||
          (t.due == timers_[best].due && t.id < timers_[best].id)) {
        best = i;
      }
    }
    if (best == timers_.size()) break;

    Timer& t = timers_[best];
    std::function<void()> fn;
    const std::string where = t.ownerName + "." + t.key + " ()";
    if (t.period < 0) {
      fn = std::move(t.fn);
      timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(best));
    } else {
      // Copy: the callback may cancel its own timer, which frees t.fn.
      fn = t.fn;
      if (t.period > 0) {
        t.due += t.period;
        ++firedCount(t.id);
      } else {
        t.lastFiredFrame = frame;
      }
    }
    try {
      if (fn) fn();
    } catch (...) {
      Log::Exception(std::current_exception(), where);
    }
  }
}

}  // namespace engine
