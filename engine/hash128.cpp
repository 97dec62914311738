/*
 * Converts a 128-bit value to and from 32 hexadecimal digits, most significant digit first, so
 * text from ToString parses back to an equal value.
 */
#include "engine/hash128.h"

#include <cstdio>

namespace engine {

std::string Hash128::ToString() const {
  char buf[33];
  std::snprintf(buf, sizeof buf, "%016llx%016llx", static_cast<unsigned long long>(high),
                static_cast<unsigned long long>(low));
  return buf;
}

std::optional<Hash128> Hash128::TryParse(std::string_view text) {
  if (text.size() != 32) return std::nullopt;
  Hash128 hash;
  for (std::size_t i = 0; i < 32; ++i) {
    const char c = text[i];
    uint64_t digit;
    if (c >= '0' && c <= '9') digit = static_cast<uint64_t>(c - '0');
    else if (c >= 'a' && c <= 'f') digit = static_cast<uint64_t>(c - 'a' + 10);
    else if (c >= 'A' && c <= 'F') digit = static_cast<uint64_t>(c - 'A' + 10);
    else return std::nullopt;
    uint64_t& half = i < 16 ? hash.high : hash.low;
    // Makes room for four more bits: "1f" gives 0x1, then 0x1f. Sixteen digits fill a half
    // exactly.
    half = (half << 4) | digit;
  }
  return hash;
}

}  // namespace engine
