/*
 * Keeps two sorted pair sets, one per detector, and a queue of pairs that went from touching in
 * neither set to touching in one. Begin fills the queue, End and SetOverlaps drop finished pairs,
 * and TakeEntered hands the queue over and leaves it empty. Lookups are binary searches, so the
 * sets must stay sorted.
 */
#include "engine/physics/trigger_tracker.h"

#include <algorithm>

namespace engine {

bool TriggerTracker::Has(const PairSet& set, const Pair& pair) {
  return std::binary_search(set.begin(), set.end(), pair);
}

void TriggerTracker::Insert(PairSet& set, const Pair& pair) {
  auto it = std::lower_bound(set.begin(), set.end(), pair);
  if (it == set.end() || *it != pair) set.insert(it, pair);
}

void TriggerTracker::Erase(PairSet& set, const Pair& pair) {
  auto it = std::lower_bound(set.begin(), set.end(), pair);
  if (it != set.end() && *it == pair) set.erase(it);
}

void TriggerTracker::Begin(uint64_t a, uint64_t b, Source source) {
  const Pair pair = MakePair(a, b);
  // Checked before the insert, which would make every pair look as if it already touched.
  const bool touching = Has(contacts_, pair) || Has(overlaps_, pair);
  Insert(SetOf(source), pair);
  if (!touching) entered_.push_back(pair);
}

// entered_ is left alone, so an overlap that begins and ends between two takes is still reported.
void TriggerTracker::End(uint64_t a, uint64_t b, Source source) { Erase(SetOf(source), MakePair(a, b)); }

void TriggerTracker::SetOverlaps(const std::vector<Pair>& now) {
  std::erase_if(overlaps_, [&now](const Pair& p) { return !std::binary_search(now.begin(), now.end(), p); });
  for (const Pair& pair : now) Begin(pair.first, pair.second, Source::Overlaps);
}

void TriggerTracker::Forget(uint64_t collider) {
  auto involves = [collider](const Pair& p) { return p.first == collider || p.second == collider; };
  std::erase_if(contacts_, involves);
  std::erase_if(overlaps_, involves);
  std::erase_if(entered_, involves);
}

void TriggerTracker::TakeEntered(std::vector<Pair>& out) {
  out.clear();
  out.swap(entered_);
}

std::vector<TriggerTracker::Pair> TriggerTracker::TakeEntered() {
  std::vector<Pair> out;
  out.swap(entered_);
  return out;
}

bool TriggerTracker::IsTouching(uint64_t a, uint64_t b) const {
  const Pair pair = MakePair(a, b);
  return Has(contacts_, pair) || Has(overlaps_, pair);
}

}  // namespace engine
