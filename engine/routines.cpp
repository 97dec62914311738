/*
 * Drives coroutines frame by frame: Start registers an entry and resumes it at once, and Step
 * resumes entries whose wait Ready finds met. Awaiters only record their wait in the promise,
 * reading the time through the thread-local pointer that Resume sets; Resume acts on that record
 * once the coroutine has suspended. An awaited child becomes an entry of its own, which its parent
 * refers to by id. Ending takes two phases: Finish destroys the frame and marks the entry, then
 * Sweep erases marked entries.
 */
#include "engine/routines.h"

#include <algorithm>
#include <utility>

#include "engine/clock.h"
#include "engine/log.h"

namespace engine {
namespace {
// The scheduler that is resuming a routine on this thread, so the awaiters
// can read the frame's clock.
thread_local Routines* resuming = nullptr;
}  // namespace

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
  const double now = resuming ? resuming->Now(false) : 0.0;
  // The deadline is absolute: 0.5 seconds awaited at time 2.0 is due at 2.5, so a frame at 2.4
  // still waits.
  wait = detail::WaitForTime{now + w.seconds, false};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitSecondsRealtime w) {
  const double now = resuming ? resuming->Now(true) : 0.0;
  wait = detail::WaitForTime{now + w.seconds, true};
  return {};
}

std::suspend_always Routine::promise_type::await_transform(Routine child) {
  pendingChild = child.Release();
  // The child has no id yet; 0 is a placeholder until Resume adopts pendingChild and stores the
  // real one.
  wait = detail::WaitForChild{0};
  return {};
}

Routines::Routines(const Clock& clock) : clock_(&clock) {}

Routines::~Routines() { Clear(); }

Routines* Routines::Resuming() { return resuming; }

double Routines::Now(bool realtime) const {
  return realtime ? clock_->UnscaledTime() : clock_->Time();
}

// Entries are kept in id order (added with growing ids, removed in place),
// so a lookup is a binary search.
Routines::Entry* Routines::FindEntry(uint64_t id) {
  return const_cast<Entry*>(std::as_const(*this).FindEntry(id));
}

const Routines::Entry* Routines::FindEntry(uint64_t id) const {
  auto it = std::lower_bound(entries_.begin(), entries_.end(), id,
                             [](const std::unique_ptr<Entry>& e, uint64_t value) { return e->id < value; });
  // Ids start at 1, so an empty handle (id 0) matches nothing.
  return it != entries_.end() && (*it)->id == id ? it->get() : nullptr;
}

uint64_t Routines::Add(uint64_t owner, std::string ownerName, Routine::Handle handle, uint64_t parent) {
  auto entry = std::make_unique<Entry>();
  entry->id = nextId_++;
  entry->owner = owner;
  entry->ownerName = std::move(ownerName);
  entry->handle = handle;
  entry->waitFrame = clock_->FrameCount();
  entry->parent = parent;
  const uint64_t id = entry->id;
  entries_.push_back(std::move(entry));
  return id;
}

RoutineHandle Routines::Start(uint64_t ownerId, std::string ownerName, Routine routine) {
  if (!routine.Valid()) return {};
  const uint64_t id = Add(ownerId, std::move(ownerName), routine.Release(), 0);
  Resume(*FindEntry(id));
  // The outermost Resume sweeps, so a routine that ended at once may already be erased; only a new
  // lookup by id can tell.
  const Entry* e = FindEntry(id);
  if (!e || e->finished) {
    Sweep();
    return {};
  }
  return {id};
}

void Routines::Finish(Entry& e) {
  if (e.handle) {
    // The handle is emptied before the frame is destroyed, so reaching Finish again cannot destroy
    // it twice.
    Routine::Handle h = std::exchange(e.handle, {});
    // Destroying the frame runs the destructors of its locals.
    h.destroy();
  }
  e.finished = true;
  ++finishedCount_;
}

void Routines::Resume(Entry& entry) {
  Entry* e = &entry;
  if (e->finished || e->stopped || e->running) return;
  e->running = true;
  // Resumes nest when a routine starts another, so the outer scheduler is put back afterwards.
  Routines* previous = resuming;
  resuming = this;
  ++resumeDepth_;
  // Exceptions from the body do not escape here: the promise stores them, so the restoring lines
  // below still run.
  e->handle.resume();
  --resumeDepth_;
  resuming = previous;
  // Still there: entries are only removed when nothing runs, and each has
  // its own allocation.
  e->running = false;
  Routine::promise_type& promise = e->handle.promise();
  if (e->handle.done()) {
    // The failure lives in the coroutine frame, so it must be logged before Finish destroys it.
    if (promise.failure) Log::Exception(promise.failure, e->ownerName + ".Routine ()");
    Finish(*e);
  } else if (e->stopped) {
    // The child was released by its Routine but has no entry yet, so nothing else would free its
    // frame.
    if (promise.pendingChild) promise.pendingChild.destroy();
    promise.pendingChild = {};
    Finish(*e);
  } else {
    e->waitFrame = clock_->FrameCount();
    if (promise.pendingChild) {
      Routine::Handle child = std::exchange(promise.pendingChild, {});
      // The child inherits the owner, so StopAll and CountOf include it.
      const uint64_t childId = Add(e->owner, e->ownerName, child, e->id);
      // Stored before the child runs, so a Stop on the parent during that first run finds the
      // child.
      promise.wait = detail::WaitForChild{childId};
      Resume(*FindEntry(childId));  // the child runs at once, until its first wait
    }
  }
  if (resumeDepth_ == 0) Sweep();
}

bool Routines::Ready(Entry& e) {
  // A wait begun in frame 10 is first tested in frame 11, even if its time is already due.
  if (e.waitFrame >= clock_->FrameCount()) return false;  // every wait lasts a frame
  detail::RoutineWait& wait = e.handle.promise().wait;
  if (std::holds_alternative<NextFrame>(wait)) return true;
  if (auto* t = std::get_if<detail::WaitForTime>(&wait)) return Now(t->realtime) >= t->due;
  if (auto* c = std::get_if<Completion>(&wait)) return c->IsDone();
  if (auto* child = std::get_if<detail::WaitForChild>(&wait)) {
    const Entry* ce = FindEntry(child->child);
    // A child already swept counts as finished, and so does one that failed, so the parent
    // continues either way.
    return !ce || ce->finished;
  }
  if (auto* u = std::get_if<WaitUntil>(&wait)) {
    // Calling an empty std::function would throw, so a missing condition counts as met.
    if (!u->condition) return true;
    try {
      return u->condition();
    } catch (...) {
      Log::Exception(std::current_exception(), e.ownerName + ".WaitUntil ()");
      e.stopped = true;
      Finish(e);
      return false;
    }
  }
  return true;
}

void Routines::Step() {
  // Routines started during the step are added after `count` and wait for
  // the next step; nothing is removed while the step runs.
  ++resumeDepth_;
  const std::size_t count = entries_.size();
  // An index stays usable when a resumed routine starts another and the vector reallocates.
  for (std::size_t i = 0; i < count; ++i) {
    Entry* e = entries_[i].get();
    if (e->finished || e->stopped || e->running) continue;
    if (Ready(*e)) Resume(*e);
  }
  --resumeDepth_;
  Sweep();
}

void Routines::Stop(RoutineHandle handle) {
  Entry* e = FindEntry(handle.id);
  if (!e || e->finished || e->stopped) return;
  // For a running routine this flag is all that happens here; its frame is in use, and Resume
  // finishes it at the next suspension.
  e->stopped = true;
  if (e->handle && !e->running) {
    // A routine waiting for a child takes the child with it.
    if (auto* child = std::get_if<detail::WaitForChild>(&e->handle.promise().wait)) {
      Stop(RoutineHandle{child->child});
    }
    Finish(*e);
  }
  if (resumeDepth_ == 0) Sweep();
}

void Routines::StopAll(uint64_t ownerId) {
  if (ownerId == 0) return;
  // Ids are collected first because Stop can erase entries, which would invalidate the loop.
  // Stopping a parent may also end a child listed later, whose own Stop then does nothing.
  std::vector<uint64_t> ids;
  for (const auto& e : entries_) {
    if (e->owner == ownerId && !e->finished) ids.push_back(e->id);
  }
  for (uint64_t id : ids) Stop(RoutineHandle{id});
}

bool Routines::IsRunning(RoutineHandle handle) const {
  const Entry* e = FindEntry(handle.id);
  return e && !e->finished && !e->stopped;
}

std::size_t Routines::Count() const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
    return !e->finished && !e->stopped;
  }));
}

std::size_t Routines::CountOf(uint64_t ownerId) const {
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) {
    return e->owner == ownerId && !e->finished && !e->stopped;
  }));
}

void Routines::Sweep() {
  if (finishedCount_ == 0) return;  // the common frame: nothing ended
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(),
                                [](const auto& e) { return e->finished && !e->running; }),
                 entries_.end());
  finishedCount_ = static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->finished; }));
}

void Routines::Clear() {
  for (auto& e : entries_) {
    // A coroutine that is executing must not be destroyed, so its entry is left in place.
    if (!e->running) Finish(*e);
  }
  Sweep();
}

}  // namespace engine
