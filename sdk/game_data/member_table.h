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
  explicit MemberTable(const std::array<std::string_view, N>& names) : names_(names) {
    // Try multipliers until every name has a slot of its own.
    for (seed_ = 1; seed_ < 4096; ++seed_) {
      table_.fill(kEmpty);
      bool collision = false;
      for (std::size_t i = 0; i < N && !collision; ++i) {
        uint8_t& slot = table_[Hash(names_[i])];
        collision = slot != kEmpty;
        slot = static_cast<uint8_t>(i);
      }
      if (!collision) return;
    }
    throw std::logic_error("no perfect hash for these member names");  // a programming error
  }

  /// Index of the member named `key`, or -1 for a name the record lacks.
  int Find(std::string_view key) const {
    const uint8_t i = table_[Hash(key)];
    return i != kEmpty && SameName(names_[i], key) ? i : -1;
  }

 private:
  static constexpr uint8_t kEmpty = 0xFF;
  static constexpr std::size_t kTableSize = 128;

  std::size_t Hash(std::string_view key) const {
    const std::size_t n = key.size();
    if (n == 0) return 0;
    const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(key[i])); };
    const std::size_t h = n * 0x9E3779B1u + byte(0) * seed_ + byte(n / 2) * (seed_ * 31 + 7) +
                          byte(n - 1) * (seed_ * 131 + 3);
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
  std::size_t seed_ = 1;
};

}  // namespace orvex
