/*
 * Computes a 128-bit hash and a CRC-32 checksum, keeping nothing between calls but the CRC lookup
 * table. The hash mixes in whole 16-byte blocks, then the 0 to 15 bytes left over, then the
 * length. Changing a constant or the order of steps changes the results, and with them the cache
 * file names derived from the hash.
 */
#include "engine/bundles/content_hash.h"

#include <array>
#include <cstring>

namespace engine {
namespace {

// r must be 1 to 63, because a shift by 64 bits is undefined.
constexpr uint64_t Rotl(uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }

constexpr uint64_t Mix(uint64_t k) {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdULL;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ULL;
  k ^= k >> 33;
  return k;
}

uint64_t Load64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];  // little-endian on every host
  return v;
}

}  // namespace

Hash128 ComputeHash128(std::span<const uint8_t> bytes) {
  constexpr uint64_t c1 = 0x87c37b91114253d5ULL;
  constexpr uint64_t c2 = 0x4cf5ad432745937fULL;
  const std::size_t length = bytes.size();
  const std::size_t blocks = length / 16;
  const uint8_t* data = bytes.data();
  uint64_t h1 = 0, h2 = 0;
  for (std::size_t i = 0; i < blocks; ++i) {
    uint64_t k1 = Load64(data + i * 16);
    uint64_t k2 = Load64(data + i * 16 + 8);
    k1 *= c1; k1 = Rotl(k1, 31); k1 *= c2; h1 ^= k1;
    h1 = Rotl(h1, 27); h1 += h2; h1 = h1 * 5 + 0x52dce729;
    k2 *= c2; k2 = Rotl(k2, 33); k2 *= c1; h2 ^= k2;
    h2 = Rotl(h2, 31); h2 += h1; h2 = h2 * 5 + 0x38495ab5;
  }
  const uint8_t* tail = data + blocks * 16;
  uint64_t k1 = 0, k2 = 0;
  const std::size_t rest = length & 15;
  // Leftover bytes are joined from last to first, giving the same little-endian order as Load64.
  // Bytes 9 to 15 go to k2 and the first eight to k1: for 20 bytes, one block is done, four
  // remain, and k2 is skipped.
  for (std::size_t i = rest; i > 8; --i) k2 = (k2 << 8) | tail[i - 1];
  if (rest > 8) { k2 *= c2; k2 = Rotl(k2, 33); k2 *= c1; h2 ^= k2; }
  for (std::size_t i = rest < 8 ? rest : 8; i > 0; --i) k1 = (k1 << 8) | tail[i - 1];
  if (rest > 0) { k1 *= c1; k1 = Rotl(k1, 31); k1 *= c2; h1 ^= k1; }
  // Without the length, "abc" and "abc" followed by a zero byte would hash alike, since a zero in
  // the tail adds nothing to k1.
  h1 ^= length; h2 ^= length;
  h1 += h2; h2 += h1;
  h1 = Mix(h1); h2 = Mix(h2);
  h1 += h2; h2 += h1;
  return Hash128{h1, h2};
}

Hash128 ComputeHash128(std::string_view text) {
  return ComputeHash128(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

uint32_t ComputeCrc32(std::span<const uint8_t> bytes) {
  // Built once, on the first call; C++ makes this initialisation thread-safe. Each entry is the
  // effect of one byte value after its eight bit steps.
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t i = 0; i < 256; ++i) {
      uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  // Starting with all bits set makes leading zero bytes count. For empty input the final inversion
  // gives 0.
  uint32_t crc = 0xFFFFFFFFu;
  for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

}  // namespace engine
