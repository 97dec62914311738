/*
 * Converts native payload texts, answering bad input with nullopt so that the caller decides how
 * to fail. ParseInt32 narrows what ParseInt64 accepts, and ParseBool compares the word that
 * Normalize returns. Trim gives a view into the caller's text and copies nothing.
 */
#include "sdk/callbacks/payload_text.h"

#include <charconv>
#include <limits>

namespace orvex::payload {
namespace {

bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

std::string Normalize(std::string_view text) {
  std::string out(Trim(text));
  for (char& c : out) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return out;
}

std::optional<int64_t> ParseInt64(std::string_view text) {
  text = Trim(text);
  // from_chars accepts a leading '-' but not '+'; the native side may send either.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    // Without this check "+-5" would lose its plus and be read as -5.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) return std::nullopt;
  }
  if (text.empty()) return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // from_chars stops at the first non-digit, so "12ab" yields 12 with end short of the text; the
  // end test rejects it.
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int32_t> ParseInt32(std::string_view text) {
  std::optional<int64_t> value = ParseInt64(text);
  if (!value || *value < std::numeric_limits<int32_t>::min() ||
      *value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(*value);
}

std::optional<bool> ParseBool(std::string_view text) {
  std::string word = Normalize(text);
  if (word == "true") return true;
  if (word == "false") return false;
  return std::nullopt;
}

std::string Excerpt(std::string_view text) {
  constexpr std::size_t kLimit = 80;
  // A text of 80 bytes is returned whole; 81 bytes become the first 80 plus three dots, 83 in all.
  if (text.size() <= kLimit) return std::string(text);
  std::string excerpt;
  excerpt.reserve(kLimit + 3);
  excerpt.append(text.data(), kLimit).append("...");
  return excerpt;
}

}  // namespace orvex::payload
