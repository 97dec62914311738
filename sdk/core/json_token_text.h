#pragma once
// Byte-level pieces shared by the two token readers of JSON text (the
// records reader's token path in sdk/core/records.cpp and the catalogue
// reader in sdk/game_data/catalogue_reader.cpp). Both read a padded copy of
// the text after simdjson's first stage, so each function may read a fixed
// number of bytes past what it looks at.

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace orvex::json_tokens {

/// The set bits of a 16-bit mask, by table: std::popcount compiles to a
/// library call where the build does not assume the POPCNT instruction.
inline uint32_t CountBits16(uint32_t mask) {
  static constexpr auto kBits = [] {
    std::array<uint8_t, 256> bits{};
    for (std::size_t i = 0; i < bits.size(); ++i) bits[i] = static_cast<uint8_t>(std::popcount(i));
    return bits;
  }();
  return static_cast<uint32_t>(kBits[mask & 0xFF]) + kBits[(mask >> 8) & 0xFF];
}

/// JSON's four whitespace bytes.
inline bool IsWhitespace(uint8_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

/// The text a token reader runs on: `text` where it is when `inPlace` (the
/// caller has checked that enough bytes past its end are readable), else a
/// copy in `copy` followed by `padding` spaces. `copy` only grows.
inline const uint8_t* PaddedText(std::string_view text, bool inPlace, std::size_t padding, std::vector<uint8_t>& copy) {
  if (inPlace) return reinterpret_cast<const uint8_t*>(text.data());
  const std::size_t padded = text.size() + padding;
  if (copy.size() < padded) copy.resize(std::max(padded, copy.size() + copy.size() / 2));
  std::memcpy(copy.data(), text.data(), text.size());
  std::memset(copy.data() + text.size(), ' ', padding);
  return copy.data();
}

/// The bytes between the quotes of the string token opening at `open`, as
/// written (escapes not undone), when the next token starts at `next`: only
/// whitespace can separate a string's closing quote from the next token, so
/// the closing quote is the last byte before `next` that is not whitespace.
/// False when there is no closing quote there.
inline bool QuotedText(const uint8_t* open, const uint8_t* next, std::string_view& out) {
  const uint8_t* close = next - 1;
  while (close > open && IsWhitespace(*close)) --close;
  if (close == open || *close != '"') return false;
  out = {reinterpret_cast<const char*>(open + 1), static_cast<std::size_t>(close - open - 1)};
  return true;
}

/// Whether the bytes from `from` up to `next` are whitespace only (false
/// when `from` is past `next`).
inline bool OnlyWhitespace(const uint8_t* from, const uint8_t* next) {
  if (from > next) return false;
  for (; from < next; ++from)
    if (!IsWhitespace(*from)) return false;
  return true;
}

/// Whether `raw` holds a backslash. Short strings (most) are checked 32
/// bytes at a time without a call: at least 32 bytes from the view's start
/// must be readable; the bytes past its end are masked off.
inline bool HasEscape(std::string_view raw) {
#if defined(__SSE2__)
  if (raw.size() <= 32) {
    const __m128i backslash = _mm_set1_epi8('\\');
    const auto* at = reinterpret_cast<const __m128i*>(raw.data());
    const uint32_t low = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(at), backslash)));
    const uint32_t high = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(at + 1), backslash)));
    const uint64_t hits = (uint64_t{high} << 16 | low) & ((uint64_t{1} << raw.size()) - 1);
    return hits != 0;
  }
#endif
  return std::memchr(raw.data(), '\\', raw.size()) != nullptr;
}

/// The literal at `at` (five readable bytes): 't' for true, 'f' for false,
/// 'n' for null, with its length in `length`; 0 for anything else. Compared
/// as whole words.
inline char Literal(const uint8_t* at, std::size_t& length) {
  // The four bytes of a word as one load of them gives.
  constexpr auto word = [](const char (&w)[5]) {
    uint32_t x = 0;
    for (int i = 3; i >= 0; --i) x = x << 8 | static_cast<unsigned char>(w[i]);
    return std::endian::native == std::endian::little ? x : __builtin_bswap32(x);
  };
  constexpr uint32_t kTrue = word("true"), kNull = word("null"), kFals = word("fals");
  uint32_t first;
  std::memcpy(&first, at, 4);
  length = 4;
  if (first == kTrue) return 't';
  if (first == kNull) return 'n';
  if (first == kFals && at[4] == 'e') {
    length = 5;
    return 'f';
  }
  return 0;
}

}  // namespace orvex::json_tokens
