#pragma once
// Hash128: a 128-bit content hash (asset-bundle versions), written as 32
// hexadecimal digits.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct Hash128 {
  uint64_t high = 0;  ///< first 16 hex digits
  uint64_t low = 0;   ///< last 16 hex digits

  friend constexpr bool operator==(const Hash128&, const Hash128&) = default;
  friend constexpr auto operator<=>(const Hash128&, const Hash128&) = default;

  /// Not the all-zero hash.
  constexpr bool IsValid() const { return high != 0 || low != 0; }
  /// 32 lower-case hex digits.
  std::string ToString() const;
  /// Parses exactly 32 hex digits (either case). Nothing for any other text.
  static std::optional<Hash128> TryParse(std::string_view text);
  /// TryParse, or the all-zero hash.
  static Hash128 Parse(std::string_view text) { return TryParse(text).value_or(Hash128{}); }
};

}  // namespace engine
