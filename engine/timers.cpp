#include "engine/timers.h"

#include <algorithm>
#include <iterator>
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
  auto t = std::make_unique<Timer>();
  t->id = nextId_++;
  t->owner = ownerId;
  t->ownerName = std::move(ownerName);
  t->key = std::move(key);
  t->fn = std::move(fn);
  t->due = clock_->Time() + (delaySeconds > 0 ? delaySeconds : 0);
  t->period = repeatSeconds;
  t->frameScheduled = clock_->FrameCount();
  const uint64_t id = t->id;
  incoming_.push_back(std::move(t));
  return id;
}

template <class Pred>
void Timers::CancelWhere(Pred pred) {
  if (stepping_) {
    // The step holds pointers to these timers and may be running one of
    // their callbacks: mark them; the step drops them when it ends.
    for (auto* list : {&timers_, &incoming_}) {
      for (Owned& t : *list) {
        if (pred(*t)) t->cancelled = true;
      }
    }
    return;
  }
  std::erase_if(timers_, [&](const Owned& t) { return pred(*t); });
  std::erase_if(incoming_, [&](const Owned& t) { return pred(*t); });
}

void Timers::Cancel(uint64_t ownerId, std::string_view key) {
  CancelWhere([&](const Timer& t) { return t.owner == ownerId && t.key == key; });
}

void Timers::CancelAll(uint64_t ownerId) {
  CancelWhere([&](const Timer& t) { return t.owner == ownerId; });
}

void Timers::CancelId(uint64_t timerId) {
  CancelWhere([&](const Timer& t) { return t.id == timerId; });
}

void Timers::Clear() {
  CancelWhere([](const Timer&) { return true; });
}

bool Timers::IsScheduled(uint64_t ownerId, std::string_view key) const {
  auto match = [&](const Owned& t) { return !t->cancelled && t->owner == ownerId && t->key == key; };
  return std::any_of(timers_.begin(), timers_.end(), match) ||
         std::any_of(incoming_.begin(), incoming_.end(), match);
}

std::size_t Timers::Count() const {
  auto live = [](const Owned& t) { return !t->cancelled; };
  return static_cast<std::size_t>(std::count_if(timers_.begin(), timers_.end(), live) +
                                  std::count_if(incoming_.begin(), incoming_.end(), live));
}

void Timers::MergeIncoming() {
  if (incoming_.empty()) return;
  std::erase_if(incoming_, [](const Owned& t) { return t->cancelled; });
  auto earlier = [](const Owned& a, const Owned& b) { return Earlier(*a, *b); };
  // Usually already in order (scheduled in time order with equal delays).
  if (!std::is_sorted(incoming_.begin(), incoming_.end(), earlier)) {
    std::sort(incoming_.begin(), incoming_.end(), earlier);
  }
  scratch_.clear();
  scratch_.reserve(timers_.size() + incoming_.size());
  std::merge(std::make_move_iterator(timers_.begin()), std::make_move_iterator(timers_.end()),
             std::make_move_iterator(incoming_.begin()), std::make_move_iterator(incoming_.end()),
             std::back_inserter(scratch_), earlier);
  timers_.swap(scratch_);
  scratch_.clear();
  incoming_.clear();
}

// After the firings: timers_[0, dueEnd) were the due ones (their due times
// moved on, one-shots are done), the rest are untouched and still ordered.
// Drops finished and cancelled timers and restores the order in one pass.
void Timers::MergeBack(std::size_t dueEnd) {
  auto earlier = [](const Owned& a, const Owned& b) { return Earlier(*a, *b); };
  // One pass over the due part: drop what is done, reset the step's firing
  // counts, and see whether it is still in order (timers with equal periods
  // keep their relative order, so it usually is).
  std::size_t kept = 0;
  bool sorted = true;
  for (std::size_t i = 0; i < dueEnd; ++i) {
    Owned& t = timers_[i];
    if (t->cancelled) continue;
    t->firings = 0;
    if (kept > 0 && sorted && Earlier(*t, *timers_[kept - 1])) sorted = false;
    if (kept != i) timers_[kept] = std::move(t);
    ++kept;
  }
  const auto dueBegin = timers_.begin();
  const auto keptEnd = dueBegin + static_cast<std::ptrdiff_t>(kept);
  if (!sorted) std::sort(dueBegin, keptEnd, earlier);
  const auto split = dueBegin + static_cast<std::ptrdiff_t>(dueEnd);
  const auto restEnd = std::remove_if(split, timers_.end(), [](const Owned& t) { return t->cancelled; });
  if (split == restEnd || kept == 0 || !Earlier(*timers_[dueEnd], *timers_[kept - 1])) {
    // Already in order: close the gap.
    const auto end = std::move(split, restEnd, keptEnd);
    timers_.erase(end, timers_.end());
    return;
  }
  scratch_.clear();
  scratch_.reserve(timers_.size());
  std::merge(std::make_move_iterator(dueBegin), std::make_move_iterator(keptEnd),
             std::make_move_iterator(split), std::make_move_iterator(restEnd),
             std::back_inserter(scratch_), earlier);
  timers_.swap(scratch_);
  scratch_.clear();
}

void Timers::Step() {
  const double now = clock_->Time();
  const int64_t frame = clock_->FrameCount();
  MergeIncoming();
  // The due timers are a prefix of the ordered list.
  std::size_t dueEnd = 0;
  while (dueEnd < timers_.size() && timers_[dueEnd]->due <= now) ++dueEnd;
  if (dueEnd == 0) return;

  // Timers scheduled from a callback go to incoming_ and wait for the next
  // step; cancellations only mark (see CancelWhere).
  stepping_ = true;
  auto later = [](const Timer* a, const Timer* b) { return Earlier(*b, *a); };
  auto eligible = [&](const Timer& t) {
    return !t.cancelled && t.frameScheduled < frame && !(t.period == 0 && t.lastFiredFrame == frame);
  };
  again_.clear();
  std::size_t next = 0;
  for (;;) {
    while (next < dueEnd && !eligible(*timers_[next])) ++next;
    Timer* t = nullptr;
    if (next < dueEnd && (again_.empty() || Earlier(*timers_[next], *again_.front()))) {
      t = timers_[next++].get();
    } else if (!again_.empty()) {
      std::pop_heap(again_.begin(), again_.end(), later);
      t = again_.back();
      again_.pop_back();
      if (t->cancelled) continue;
    } else {
      break;
    }
    if (t->period < 0) {
      t->cancelled = true;  // done; dropped with the cancelled ones
    } else if (t->period > 0) {
      t->due += t->period;
      ++t->firings;
      if (t->due <= now && t->firings < kMaxFiringsPerTimerPerStep) {
        again_.push_back(t);
        std::push_heap(again_.begin(), again_.end(), later);
      }
    } else {
      t->lastFiredFrame = frame;
    }
    // The callback stays where it is until the step ends, even when it
    // cancels its own timer.
    try {
      if (t->fn) t->fn();
    } catch (...) {
      Log::Exception(std::current_exception(), t->ownerName + "." + t->key + " ()");
    }
  }
  stepping_ = false;
  MergeBack(dueEnd);
}

}  // namespace engine
