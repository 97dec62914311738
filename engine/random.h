#pragma once
// Random: the app's seeded random numbers. The same seed gives the same
// sequence on every platform and compiler: the generator (xoshiro256**,
// seeded through splitmix64) and the mapping to floats and ranges are our
// own, not the standard library's distributions, whose results differ
// between implementations.

#include <array>
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed);

  /// Restarts the sequence from `seed`.
  void Seed(uint64_t seed);
  /// The seed last set (the sequence restarts from it with Seed(SeedValue())).
  uint64_t SeedValue() const { return seed_; }

  /// A float uniformly in [min, max], both ends included; min == max gives
  /// min, and min > max gives a value in [max, min].
  float Range(float min, float max);
  /// An int uniformly in [min, maxExclusive); maxExclusive <= min gives min.
  int Range(int min, int maxExclusive);

  /// The next raw 64 bits.
  uint64_t Next();

 private:
  uint64_t seed_ = 0;
  std::array<uint64_t, 4> state_{};
};

}  // namespace engine
