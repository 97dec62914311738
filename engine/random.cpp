#include "engine/random.h"

#include <algorithm>

namespace engine {
namespace {
uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random::Random(uint64_t seed) { Seed(seed); }

void Random::Seed(uint64_t seed) {
  seed_ = seed;
  uint64_t x = seed;
  // splitmix64 never yields four zero words in a row, so the state is valid.
  for (uint64_t& word : state_) word = SplitMix64(x);
}

uint64_t Random::Next() {
  const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = Rotl(state_[3], 45);
  return result;
}

float Random::Range(float min, float max) {
  // 24 random bits over 2^24 - 1 steps: 0 and 1 are both reachable, and
  // every step is exact in a float.
  constexpr uint32_t kSteps = (1u << 24) - 1;
  const float unit = static_cast<float>(Next() >> 40) / static_cast<float>(kSteps);
  const float value = min + (max - min) * unit;
  // Rounding of the product must not step outside the range.
  const float lo = std::min(min, max);
  const float hi = std::max(min, max);
  return std::clamp(value, lo, hi);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - min);
  // Lemire's multiply-shift with rejection: no modulo bias.
  unsigned __int128 product = static_cast<unsigned __int128>(Next()) * span;
  uint64_t low = static_cast<uint64_t>(product);
  if (low < span) {
    const uint64_t threshold = (0 - span) % span;
    while (low < threshold) {
      product = static_cast<unsigned __int128>(Next()) * span;
      low = static_cast<uint64_t>(product);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(product >> 64));
}

}  // namespace engine
