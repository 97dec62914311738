#pragma once
// TriggerTracker: which trigger pairs are touching, and which started to
// touch since the last delivery. A pair enters once when its overlap begins
// and can enter again only after its overlap ended; the same pair reported
// by both detectors without an end in between is one crossing.
//
// Colliders are named by instance id; a pair is stored with the lower id
// first. Main thread only; the contact listener writes here during the
// physics step, which is why it holds no pointers to scene objects.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class TriggerTracker {
 public:
  /// Two colliders, lower instance id first.
  using Pair = std::pair<uint64_t, uint64_t>;
  static Pair MakePair(uint64_t a, uint64_t b) { return a < b ? Pair{a, b} : Pair{b, a}; }

  /// Which detector saw the overlap: Box2D's contacts (pairs with a dynamic
  /// body) or the world's own pass over kinematic and static pairs.
  enum class Source { Contacts, Overlaps };

  /// An overlap began. Queues an enter unless the pair already touches.
  void Begin(uint64_t a, uint64_t b, Source source);
  /// An overlap ended; the next Begin of the pair enters again.
  void End(uint64_t a, uint64_t b, Source source);
  /// The overlaps the world's own pass finds now (sorted, no duplicates):
  /// pairs of this source not in `now` end, new ones begin.
  void SetOverlaps(const std::vector<Pair>& now);
  /// Drops every pair of `collider` (it left the world), queued enters too.
  void Forget(uint64_t collider);

  /// Enters queued since the last call, in the order they happened.
  std::vector<Pair> TakeEntered();
  /// The same into `out` (its old contents are dropped); the buffers trade
  /// places, so neither allocates once they have grown.
  void TakeEntered(std::vector<Pair>& out);
  /// Pairs touching now.
  std::size_t TouchingCount() const { return contacts_.size() + overlaps_.size(); }
  bool IsTouching(uint64_t a, uint64_t b) const;

 private:
  // Sorted vectors rather than node sets: a contact that begins or ends
  // allocates nothing once they have grown.
  using PairSet = std::vector<Pair>;
  PairSet& SetOf(Source source) { return source == Source::Contacts ? contacts_ : overlaps_; }
  static bool Has(const PairSet& set, const Pair& pair);
  static void Insert(PairSet& set, const Pair& pair);
  static void Erase(PairSet& set, const Pair& pair);

  PairSet contacts_;
  PairSet overlaps_;
  std::vector<Pair> entered_;
};

}  // namespace engine
