#pragma once
// A small seeded random source (splitmix64) for gacha draws and wheel spins,
// so that a test or a script with a seed sees the same draws every run.

#include <cstdint>
#include <mutex>

namespace host {

class RandomSource {
 public:
  explicit RandomSource(uint64_t seed) : state_(seed) {}
  /// A number in [0, bound); 0 when bound is 0. Thread-safe.
  uint64_t Below(uint64_t bound) {
    if (bound == 0) return 0;
    std::lock_guard lock(mutex_);
    // Rejection keeps the draw unbiased for any bound.
    uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    for (;;) {
      uint64_t value = Next();
      if (value < limit) return value % bound;
    }
  }

 private:
  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  std::mutex mutex_;
  uint64_t state_;
};

}  // namespace host
