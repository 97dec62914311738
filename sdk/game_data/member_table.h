#pragma once
// MemberTable<N>: the member names of one record type, found by a small
// perfect hash, for readers that walk a parsed document themselves. Finding a
// member costs the same whatever order the keys arrive in and whatever the
// name, which keeps a record's cost independent of its key order.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace orvex {

/// Up to 32 distinct names; `Find` gives a name's index in the array the
/// table was made from. Build it once (a function-local static) and share it.
template <std::size_t N>
class MemberTable {
  static_assert(N <= 32);

 public:
  /// Readable bytes `FindInPadded` needs at its key's start.
  static constexpr std::size_t kPaddedRead = 32;

  explicit MemberTable(const std::array<std::string_view, N>& names) : names_(names) {
    // Try multipliers until every name has a slot of its own (names alike
    // in length and first two bytes would never get one).
    for (seed_ = 1; seed_ < 4096; ++seed_) {
      table_.fill(kEmpty);
      bool collision = false;
      for (std::size_t i = 0; i < N && !collision; ++i) {
        uint8_t& slot = table_[Hash(names_[i])];
        collision = slot != kEmpty;
        slot = static_cast<uint8_t>(i);
      }
      if (!collision) break;
    }
    if (seed_ == 4096) throw std::logic_error("no perfect hash for these member names");  // a programming error
    for (std::size_t i = 0; i < N; ++i) {
      if (names_[i].size() > kPaddedRead) throw std::logic_error("member name longer than 32 bytes");
      padded_[i].length = names_[i].size();
      std::memcpy(padded_[i].bytes, names_[i].data(), names_[i].size());
    }
    padded_[kEmpty].length = ~uint64_t{0};  // the empty slot: no key has this length
  }

  /// Index of the member named `key`, or -1 for a name the record lacks.
  int Find(std::string_view key) const {
    const uint8_t i = table_[Hash(key)];
    return i != kEmpty && SameName(names_[i], key) ? i : -1;
  }

  /// As `Find`, but without a branch on the key's length or bytes, so a
  /// record whose keys arrive in a different order on every object costs no
  /// mispredicted branches here. It reads `kPaddedRead` bytes from
  /// `key.data()` whatever the key's length: the caller guarantees they are
  /// readable (the bytes past the key do not change the answer).
  int FindInPadded(std::string_view key) const {
    const uint8_t index = table_[Hash(key)];
    const Padded& name = padded_[index];
    uint64_t words[4];
    std::memcpy(words, key.data(), sizeof words);
    const std::size_t n = key.size() < kPaddedRead ? key.size() : kPaddedRead;
    const std::array<uint64_t, 4>& masks = kKeyMasks[n];
    uint64_t difference = name.length ^ key.size();
    for (std::size_t w = 0; w < 4; ++w) {
      uint64_t expected;
      std::memcpy(&expected, name.bytes + 8 * w, 8);
      difference |= (words[w] & masks[w]) ^ expected;
    }
    return difference == 0 ? index : -1;
  }

 private:
  // Slots hold a name's index or kEmpty, which is also the index of the
  // padded entry that matches nothing.
  static constexpr uint8_t kEmpty = static_cast<uint8_t>(N);
  static constexpr std::size_t kTableSize = 128;

  // kKeyMasks[n][w] keeps the bytes of word w that belong to a key of n
  // bytes (little-endian: the low ones).
  static constexpr std::array<std::array<uint64_t, 4>, kPaddedRead + 1> kKeyMasks = [] {
    std::array<std::array<uint64_t, 4>, kPaddedRead + 1> masks{};
    for (std::size_t n = 0; n <= kPaddedRead; ++n)
      for (std::size_t w = 0; w < 4; ++w) {
        const std::size_t bytes = n > 8 * w ? (n - 8 * w < 8 ? n - 8 * w : 8) : 0;
        masks[n][w] = bytes == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * bytes)) - 1;
      }
    return masks;
  }();

  struct Padded {
    uint64_t length = 0;
    char bytes[kPaddedRead] = {};
  };

  // The length and the first two bytes: bytes at fixed offsets, so a
  // reader can load them before it knows where the key ends.
  std::size_t Hash(std::string_view key) const {
    const std::size_t n = key.size();
    const auto* bytes = reinterpret_cast<const unsigned char*>(key.data());
    const std::size_t first = n > 0 ? bytes[0] : 0;
    const std::size_t second = n > 1 ? bytes[1] : 0;
    const std::size_t h = n * 0x9E3779B1u + first * seed_ + second * (seed_ * 31 + 7);
    return (h ^ (h >> 7)) & (kTableSize - 1);
  }

  // Exact comparison without a library call for the short names records use.
  static bool SameName(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    if (n >= 8 && n <= 16) {
      uint64_t a0, b0, a1, b1;
      std::memcpy(&a0, a.data(), 8);
      std::memcpy(&b0, b.data(), 8);
      std::memcpy(&a1, a.data() + n - 8, 8);
      std::memcpy(&b1, b.data() + n - 8, 8);
      return a0 == b0 && a1 == b1;
    }
    return std::memcmp(a.data(), b.data(), n) == 0;
  }

  std::array<std::string_view, N> names_;
  std::array<uint8_t, kTableSize> table_{};
  std::array<Padded, N + 1> padded_{};
  std::size_t seed_ = 1;
};

}  // namespace orvex
