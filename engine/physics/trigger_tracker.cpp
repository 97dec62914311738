#include "engine/physics/trigger_tracker.h"

#include <algorithm>

namespace engine {

void TriggerTracker::Begin(uint64_t a, uint64_t b, Source source) {
  const Pair pair = MakePair(a, b);
  const bool touching = contacts_.count(pair) || overlaps_.count(pair);
  SetOf(source).insert(pair);
  if (!touching) entered_.push_back(pair);
}

void TriggerTracker::End(uint64_t a, uint64_t b, Source source) { SetOf(source).erase(MakePair(a, b)); }

void TriggerTracker::SetOverlaps(const std::set<Pair>& now) {
  for (auto it = overlaps_.begin(); it != overlaps_.end();) {
    it = now.count(*it) ? std::next(it) : overlaps_.erase(it);
  }
  for (const Pair& pair : now) Begin(pair.first, pair.second, Source::Overlaps);
}

void TriggerTracker::Forget(uint64_t collider) {
  auto involves = [collider](const Pair& p) { return p.first == collider || p.second == collider; };
  for (std::set<Pair>* set : {&contacts_, &overlaps_}) {
    for (auto it = set->begin(); it != set->end();) it = involves(*it) ? set->erase(it) : std::next(it);
  }
  entered_.erase(std::remove_if(entered_.begin(), entered_.end(), involves), entered_.end());
}

std::vector<TriggerTracker::Pair> TriggerTracker::TakeEntered() {
  std::vector<Pair> out;
  out.swap(entered_);
  return out;
}

bool TriggerTracker::IsTouching(uint64_t a, uint64_t b) const {
  const Pair pair = MakePair(a, b);
  return contacts_.count(pair) || overlaps_.count(pair);
}

}  // namespace engine
