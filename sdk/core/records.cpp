// The record reader and writer: the member tables of records.h read from
// JSON text on one of two paths, and a compact text writer.
//
// The token path decides nearly every read. It runs simdjson's first stage
// only (UTF-8 checked, strings closed, the position of every token) and then
// parses the tokens itself, typed by the field being read: numbers with
// simdjson's own number parser, strings copied straight from the text unless
// they hold escapes, every skipped member checked as the full parse would.
// A nested record is read in two steps: its members' positions are
// collected (a container is stepped over by counting brackets), then read in
// declaration order, so the key order of the text costs nothing. Whenever
// this path is unsure (malformed or unusual text, a wrong kind, a number out
// of range, a repeated member or map key, an escaped map key, very deep
// values) it gives up, and the text is read again on the DOM path:
// simdjson's full parse, walked into the fields. That path decides and words
// every error, so a failure reads the same whichever path met it first; the
// values the token path filled before giving up are overwritten.
//
// On either path the whole text is validated before the read succeeds, so
// malformed text anywhere, even inside members the record skips, fails the
// read. Nesting is limited to kMaxDepth levels on both sides (kMaxTokenDepth
// on the token path), which keeps the recursive walk far from the stack's
// end.

#include "sdk/core/records.h"

#include "sdk/core/json_token_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <type_traits>
#include <new>
#include <simdjson.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <unordered_map>

namespace orvex::records {
namespace {

/// Deepest nesting of arrays and objects accepted by the reader and produced
/// by the writer.
constexpr std::size_t kMaxDepth = 256;

using simdjson::dom::element;
using simdjson::dom::element_type;

std::string_view KindName(element value) {
  switch (value.type()) {
    case element_type::ARRAY: return "array";
    case element_type::OBJECT: return "object";
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE: return "number";
    case element_type::STRING: return "string";
    case element_type::BOOL: return "bool";
    case element_type::NULL_VALUE: return "null";
  }
  return "value";
}

std::string FormatDouble(double d) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
  return std::string(buffer, result.ptr);
}

/// The number in `value` as text, for error messages.
std::string NumberText(element value) {
  switch (value.type()) {
    case element_type::INT64: return std::to_string(int64_t(value));
    case element_type::UINT64: return std::to_string(uint64_t(value));
    default: return FormatDouble(double(value));
  }
}

std::string_view ErrorText(simdjson::error_code code) {
  switch (code) {
    case simdjson::DEPTH_ERROR: return "nesting deeper than 256 levels";
    case simdjson::EMPTY: return "the text holds no JSON value";
    case simdjson::UTF8_ERROR: return "the text is not valid UTF-8";
    case simdjson::NUMBER_ERROR: return "a number is malformed or out of range";
    case simdjson::STRING_ERROR: return "a string is malformed";
    case simdjson::UNCLOSED_STRING: return "a string is not closed";
    case simdjson::UNESCAPED_CHARS: return "a string holds an unescaped control character";
    case simdjson::TAPE_ERROR: return "the text is not well-formed JSON";
    default: return simdjson::error_message(code);
  }
}

void Configure(simdjson::dom::parser& parser) {
  if (parser.max_depth() != kMaxDepth) {
    if (auto code = parser.allocate(simdjson::SIMDJSON_PADDING * 64, kMaxDepth)) {
      throw JsonError(std::string("cannot set up the JSON parser: ") + simdjson::error_message(code));
    }
  }
}

/// Equality of two member names, inlined for the short names records use:
/// names up to 16 bytes are compared with two overlapping word loads instead
/// of a call to memcmp.
inline bool SameName(std::string_view a, std::string_view b) {
  const std::size_t n = a.size();
  if (n != b.size()) return false;
  const char* x = a.data();
  const char* y = b.data();
  if (n >= 8 && n <= 16) {
    uint64_t x0, y0, x1, y1;
    std::memcpy(&x0, x, 8);
    std::memcpy(&y0, y, 8);
    std::memcpy(&x1, x + n - 8, 8);
    std::memcpy(&y1, y + n - 8, 8);
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
  }
  if (n >= 4 && n < 8) {
    uint32_t x0, y0, x1, y1;
    std::memcpy(&x0, x, 4);
    std::memcpy(&y0, y, 4);
    std::memcpy(&x1, x + n - 4, 4);
    std::memcpy(&y1, y + n - 4, 4);
    return ((x0 ^ y0) | (x1 ^ y1)) == 0;
  }
  if (n < 4) {
    for (std::size_t i = 0; i < n; ++i)
      if (x[i] != y[i]) return false;
    return true;
  }
  return std::memcmp(x, y, n) == 0;
}

// Member names of one record nearly always differ in length or in their
// first, middle or last bytes, so those alone make a good hash: constant time
// whatever the name's length, and collisions are resolved by probing.
std::size_t HashName(std::string_view name) {
  const std::size_t n = name.size();
  if (n == 0) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(name[i])); };
  std::size_t h = n * 0x9E3779B97F4A7C15ull;
  h ^= byte(0) * 0xC2B2AE3D27D4EB4Full;
  h ^= byte(n / 2) * 0x165667B19E3779F9ull;
  h ^= byte(n - 1) * 0x27D4EB2F165667C5ull;
  return h ^ (h >> 29);
}

/// Calls `fn(key, value)` once per distinct key of `object`, in first-seen
/// order, with the key's last value. Objects of up to kSmall members (nearly
/// all of them) are checked on the stack without allocating.
template <class Fn>
void ForEachDistinct(simdjson::dom::object object, Fn&& fn) {
  constexpr std::size_t kSmall = 16;
  struct Field {
    std::string_view key;
    element value;
  };
  const std::size_t count = object.size();  // saturates for huge objects: only a hint
  if (count <= 1) {
    for (auto field : object) fn(field.key, field.value);
    return;
  }
  Field small[kSmall];
  std::vector<Field> large;
  Field* fields = small;
  std::size_t n = 0;
  if (count <= kSmall) {
    for (auto field : object) small[n++] = Field{field.key, field.value};
  } else {
    large.reserve(count);
    for (auto field : object) large.push_back(Field{field.key, field.value});
    fields = large.data();
    n = large.size();
  }

  bool duplicates = false;
  std::unordered_map<std::string_view, std::size_t> last;
  if (n <= kSmall) {
    // A 64-bit mask of cheap key fingerprints: only when two fingerprints
    // collide are the keys compared pairwise.
    uint64_t seen = 0;
    bool collision = false;
    for (std::size_t i = 0; i < n; ++i) {
      const uint64_t bit = uint64_t{1} << (HashName(fields[i].key) >> 58);
      collision |= (seen & bit) != 0;
      seen |= bit;
    }
    for (std::size_t i = 1; collision && i < n && !duplicates; ++i)
      for (std::size_t j = 0; j < i; ++j)
        if (SameName(fields[i].key, fields[j].key)) {
          duplicates = true;
          break;
        }
    if (duplicates)
      for (std::size_t i = 0; i < n; ++i) last[fields[i].key] = i;
  } else {
    last.reserve(n);
    for (std::size_t i = 0; i < n; ++i) last[fields[i].key] = i;
    duplicates = last.size() != n;
  }
  if (!duplicates) {
    for (std::size_t i = 0; i < n; ++i) fn(fields[i].key, fields[i].value);
    return;
  }
  for (std::size_t i = 0; i < n; ++i) {
    auto it = last.find(fields[i].key);
    if (it == last.end()) continue;  // already handed over
    fn(fields[i].key, fields[it->second].value);
    last.erase(it);
  }
}

}  // namespace

namespace token_path {

// ---- the token path ---------------------------------------------------------------

// Thrown inside a read on the token path when it cannot be sure of the
// outcome (malformed or unusual text, a wrong kind, a number out of range, a
// repeated member...). It never leaves this file: ParseText then reads the
// text again on the DOM path, which decides and words the error.
struct GiveUp {};

// Values nested deeper than this are left to the DOM path (which allows 256).
constexpr std::size_t kMaxTokenDepth = 200;

// Lists and maps closing within this many tokens are counted for reserving;
// longer ones grow as they are read (counting them would be a second pass).
constexpr uint32_t kCountedTokens = 1024;

// The document as simdjson's first stage leaves it: UTF-8 checked, strings
// closed and free of raw control characters, and the position of every
// structural character and of every other value's first byte. The rest of
// the parse happens in the reads themselves, typed by the field being read,
// in place of simdjson's second stage: that stage dispatches on every
// value's kind in document order, which the processor cannot predict when
// every object orders its keys differently. Everything the second stage
// checks is checked here too, or the read gives up.
class Tokens {
 public:
  // Runs the first stage over `text`; false when it fails or the text holds
  // no token (the DOM path then says why).
  // The text is read where it is when at least SIMDJSON_PADDING bytes after
  // its end are readable (`readable`) and it ends in a bracket, so no scalar
  // token runs up to the end, where a read looking for the scalar's end
  // could take bytes past it for part of it; else from a copy padded with
  // spaces. The first stage itself never takes a byte past the end.
  bool Load(std::string_view text, std::size_t readable) {
    if (text.empty() || text.size() > std::numeric_limits<uint32_t>::max() / 2) return false;
    std::size_t last = text.size();
    while (last > 0 && IsWhitespace(static_cast<uint8_t>(text[last - 1]))) --last;
    const bool endsInBracket = last > 0 && (text[last - 1] == '}' || text[last - 1] == ']');
    base_ = json_tokens::PaddedText(text, readable >= simdjson::SIMDJSON_PADDING && endsInBracket,
                                    simdjson::SIMDJSON_PADDING, bytes_);
    size_ = text.size();
    if (!parser_.implementation || parser_.capacity() < text.size()) {
      if (parser_.allocate(std::max(text.size(), parser_.capacity() + parser_.capacity() / 2), kMaxDepth) !=
          simdjson::SUCCESS)
        return false;
    }
    auto& stage = *parser_.implementation;
    if (stage.stage1(base_, text.size(), simdjson::stage1_mode::regular) != simdjson::SUCCESS) return false;
    positions_ = stage.structural_indexes.get();
    count_ = stage.n_structural_indexes;
    if (count_ == 0) return false;
    // Each token's first character, densely, so walking the tokens reads
    // one small array instead of the text; spaces past the last token.
    if (chars_.size() < count_ + kCharsPadding) chars_.resize(std::max<std::size_t>(count_ + kCharsPadding, chars_.size() + chars_.size() / 2));
    {
      // Locals: stores through a char pointer could alias the members.
      const uint8_t* const bytes = base_;
      const uint32_t* const positions = positions_;
      char* const chars = chars_.data();
      const uint32_t count = count_;
      for (uint32_t i = 0; i < count; ++i) chars[i] = static_cast<char>(bytes[positions[i]]);
    }
    std::memset(chars_.data() + count_, ' ', kCharsPadding);
    return true;
  }

  uint32_t Count() const { return count_; }
  // The character a token starts with; a space past the last token (the
  // walk never looks more than a few tokens past it).
  char Char(uint32_t token) const { return chars_[token]; }
  const uint8_t* At(uint32_t token) const { return base_ + positions_[token]; }

  // Where the token after `token` starts (the text's end after the last).
  const uint8_t* Next(uint32_t token) const {
    return token + 1 < count_ ? base_ + positions_[token + 1] : base_ + size_;
  }

  // The index past the value at `token`: a scalar is one token, a container
  // is counted with Skip. For a container, `elements` gets the number of its
  // elements or members (separators at its own level, plus one unless it
  // is empty), for reserving.
  uint32_t After(uint32_t token, uint32_t& elements) const {
    const char c = Char(token);
    if (c != '{' && c != '[') return token + 1;
    uint32_t separators = 0;
    const uint32_t end = Close(token, count_, separators);
    if (end == 0) throw GiveUp{};
    elements = end - token > 2 ? separators + 1 : 0;
    return end;
  }

  // The index past the bracket closing the container that opens at `token`,
  // looking no further than `last`, or 0; `separators` gets the commas at
  // the container's own level. Counts brackets only (the container's read
  // checks the rest), 16 tokens at a time where it can: each block's depths
  // are a prefix sum of its +1 (opening) and -1 (closing) steps.
  uint32_t Close(uint32_t token, uint32_t last, uint32_t& separators) const {
    int depth = 0;
    uint32_t t = token;
#if defined(__SSE2__)
    const __m128i curly = _mm_set1_epi8('{'), square = _mm_set1_epi8('['), curlyEnd = _mm_set1_epi8('}'),
                  squareEnd = _mm_set1_epi8(']'), comma = _mm_set1_epi8(','), one = _mm_set1_epi8(1);
    // Depths stay within a signed byte while the block starts below 100.
    while (t < last && depth < 100) {
      const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chars_.data() + t));
      const __m128i opens = _mm_or_si128(_mm_cmpeq_epi8(block, curly), _mm_cmpeq_epi8(block, square));
      const __m128i closes = _mm_or_si128(_mm_cmpeq_epi8(block, curlyEnd), _mm_cmpeq_epi8(block, squareEnd));
      __m128i steps = _mm_sub_epi8(closes, opens);  // +1 opening, -1 closing (the masks are -1)
      steps = _mm_add_epi8(steps, _mm_slli_si128(steps, 1));
      steps = _mm_add_epi8(steps, _mm_slli_si128(steps, 2));
      steps = _mm_add_epi8(steps, _mm_slli_si128(steps, 4));
      steps = _mm_add_epi8(steps, _mm_slli_si128(steps, 8));
      const __m128i depths = _mm_add_epi8(steps, _mm_set1_epi8(static_cast<char>(depth)));  // after each token
      uint32_t lanes = last - t < 16 ? (1u << (last - t)) - 1 : 0xFFFFu;
      const uint32_t closed = static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(depths, _mm_setzero_si128()))) & lanes;
      if (closed != 0) lanes &= (closed & (0u - closed)) - 1;  // the lanes before the closing one
      const uint32_t commas = static_cast<uint32_t>(
          _mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(block, comma), _mm_cmpeq_epi8(depths, one))));
      separators += json_tokens::CountBits16(commas & lanes);
      if (closed != 0) return t + static_cast<uint32_t>(std::countr_zero(closed)) + 1;
      depth = static_cast<signed char>(_mm_extract_epi16(depths, 7) >> 8);
      t += 16;
    }
#endif
    if (t >= last) return 0;
    do {
      const char k = chars_[t];
      depth += static_cast<int>(k == '{' || k == '[');
      depth -= static_cast<int>(k == '}' || k == ']');
      separators += static_cast<uint32_t>(k == ',' && depth == 1);
      ++t;
    } while (depth != 0 && t < last);
    return depth == 0 ? t : 0;
  }

  void Expect(uint32_t token, char c) const {
    if (Char(token) != c) throw GiveUp{};
  }

  // The bytes between a string token's quotes, as written (escapes not
  // undone). Only whitespace can separate a string's closing quote from the
  // next token, so the closing quote is the last byte before that token
  // that is not whitespace. The copy is padded: at least 32 readable bytes
  // follow the view's start.
  std::string_view Raw(uint32_t token) const {
    std::string_view raw;
    if (Char(token) != '"' || !json_tokens::QuotedText(At(token), Next(token), raw)) throw GiveUp{};
    return raw;
  }

  // Whether `raw` holds a backslash (json_tokens::HasEscape; the copy is
  // padded past every view).
  static bool HasEscape(std::string_view raw) { return json_tokens::HasEscape(raw); }

  // A string token's value: its raw bytes when it has no escape (most
  // strings), else unescaped into scratch space that the next unescaped
  // string reuses (so callers copy it before reading on).
  std::string_view String(uint32_t token) const {
    const std::string_view raw = Raw(token);
    return HasEscape(raw) ? Unescape(raw) : raw;
  }

  // `raw` with its escapes undone (and checked, as the second stage checks
  // them) into the scratch space.
  std::string_view Unescape(std::string_view raw) const {
    if (scratch_.size() < raw.size() + simdjson::SIMDJSON_PADDING)
      scratch_.resize(raw.size() + simdjson::SIMDJSON_PADDING);
    uint8_t* scratch = scratch_.data();
    uint8_t* end = parser_.implementation->parse_string(reinterpret_cast<const uint8_t*>(raw.data()), scratch);
    // A bad escape, or a quote where the first stage saw none.
    if (end == nullptr || static_cast<std::size_t>(end - scratch) > raw.size()) throw GiveUp{};
    return {reinterpret_cast<const char*>(scratch), static_cast<std::size_t>(end - scratch)};
  }

  // Bytes from `from` up to the token after `token` must be whitespace.
  void CheckGap(const uint8_t* from, uint32_t token) const {
    if (!json_tokens::OnlyWhitespace(from, Next(token))) throw GiveUp{};
  }

  static bool IsWhitespace(uint8_t c) { return json_tokens::IsWhitespace(c); }
  static bool EndsScalar(uint8_t c) {
    return IsWhitespace(c) || c == ',' || c == ':' || c == '}' || c == ']' || c == '{' || c == '[';
  }

 private:
  // Tokens past the last one that read as a space: the walk looks at most
  // two past any token it has checked, Close reads 16 at a time.
  static constexpr std::size_t kCharsPadding = 32;

  simdjson::dom::parser parser_;
  const uint8_t* base_ = nullptr;  // the text, in place or in bytes_
  std::vector<uint8_t> bytes_;     // the padded copy; only grows
  std::vector<char> chars_;
  mutable std::vector<uint8_t> scratch_;
  std::size_t size_ = 0;
  const uint32_t* positions_ = nullptr;
  uint32_t count_ = 0;
};

// Keys are read in place for FindPadded: the padding covers its reads.
static_assert(simdjson::SIMDJSON_PADDING >= RecordInfo::kPaddedRead);

// A JSON number token, typed as the DOM parse types it: simdjson's own
// number parser (the one its second stage runs) reads it, so the same texts
// are integers, unsigned integers or doubles, with the same values ("-0" is
// the integer 0, "-0.0" the negative double), and the same texts fail.
struct Number {
  enum Kind { kInteger, kUnsigned, kDouble } kind = kInteger;
  int64_t integer = 0;
  uint64_t unsignedValue = 0;
  double real = 0;
};

// The writer simdjson's number parser reports its result to.
struct NumberWriter {
  Number* out;
  void append_s64(int64_t v) {
    out->kind = Number::kInteger;
    out->integer = v;
  }
  void append_u64(uint64_t v) {
    out->kind = Number::kUnsigned;
    out->unsignedValue = v;
  }
  void append_double(double v) {
    out->kind = Number::kDouble;
    out->real = v;
  }
  void skip_double() {}
};

// The parser checks that a structural character or whitespace follows the
// number; the first byte after that whitespace starts the next token, so
// nothing can hide between the two.
Number ReadNumber(const Tokens& t, uint32_t token) {
  if (token >= t.Count()) throw GiveUp{};
  Number n;
  NumberWriter writer{&n};
  if (simdjson::builtin::numberparsing::parse_number(t.At(token), writer) != simdjson::SUCCESS) throw GiveUp{};
  return n;
}

// true, false or null, exactly: 't', 'f' or 'n'. Compared as whole words
// (the copy is padded, so reading five bytes is safe).
char ReadLiteral(const Tokens& t, uint32_t token) {
  if (token >= t.Count()) throw GiveUp{};
  const uint8_t* at = t.At(token);
  std::size_t length = 0;
  const char c = json_tokens::Literal(at, length);
  if (c == 0) throw GiveUp{};
  if (!Tokens::EndsScalar(at[length])) throw GiveUp{};
  t.CheckGap(at + length, token);
  return c;
}

// A whole number for an integer field of type I, with the DOM path's
// rules (a fraction or exponent is fine when the value is whole); anything
// else gives up. Small plain numbers (nearly all) are read straight away.
template <class I>
I ReadTokenInteger(const Tokens& t, uint32_t v) {
  if (v >= t.Count()) throw GiveUp{};
  {
    const uint8_t* p = t.At(v);
    const uint8_t* const start = p;
    uint32_t value = 0;
    while (*p >= '0' && *p <= '9' && p - start < 9) value = value * 10 + static_cast<uint32_t>(*p++ - '0');
    if (p > start && (*start != '0' || p - start == 1) && p == t.Next(v)) return static_cast<I>(value);
  }
  const char c = t.Char(v);
  if (c != '-' && (c < '0' || c > '9')) throw GiveUp{};
  const Number n = ReadNumber(t, v);
  if (n.kind == Number::kInteger) {
    if (!std::in_range<I>(n.integer)) throw GiveUp{};
    return static_cast<I>(n.integer);
  }
  if (n.kind == Number::kUnsigned) {
    if (!std::in_range<I>(n.unsignedValue)) throw GiveUp{};
    return static_cast<I>(n.unsignedValue);
  }
  const double d = n.real;
  if (std::trunc(d) != d || d < static_cast<double>(std::numeric_limits<I>::min()) ||
      d >= static_cast<double>(std::numeric_limits<I>::max()) + 1.0)
    throw GiveUp{};
  return static_cast<I>(d);
}

double ReadTokenDouble(const Tokens& t, uint32_t v) {
  const char c = t.Char(v);
  if (c != '-' && (c < '0' || c > '9')) throw GiveUp{};
  const Number n = ReadNumber(t, v);
  switch (n.kind) {
    case Number::kInteger: return static_cast<double>(n.integer);
    case Number::kUnsigned: return static_cast<double>(n.unsignedValue);
    case Number::kDouble: break;
  }
  return n.real;
}

// Checks the value at `v` as the full parse would and returns the index
// past it, building nothing (members a record does not have).
uint32_t SkipValue(const Tokens& t, uint32_t v, std::size_t depth) {
  if (depth > kMaxTokenDepth) throw GiveUp{};
  switch (t.Char(v)) {
    case '[': {
      uint32_t token = v + 1;
      if (t.Char(token) == ']') return token + 1;
      for (;;) {
        token = SkipValue(t, token, depth + 1);
        const char c = t.Char(token);
        if (c == ']') return token + 1;
        if (c != ',') throw GiveUp{};
        ++token;
      }
    }
    case '{': {
      uint32_t token = v + 1;
      if (t.Char(token) == '}') return token + 1;
      for (;;) {
        (void)t.String(token);  // a key: a string with valid escapes
        t.Expect(token + 1, ':');
        token = SkipValue(t, token + 2, depth + 1);
        const char c = t.Char(token);
        if (c == '}') return token + 1;
        if (c != ',') throw GiveUp{};
        ++token;
      }
    }
    case '"': (void)t.String(v); return v + 1;
    case 't':
    case 'f':
    case 'n': ReadLiteral(t, v); return v + 1;
    case ' ': throw GiveUp{};  // past the last token
    default: ReadNumber(t, v); return v + 1;
  }
}

using Json = nlohmann::ordered_json;

uint32_t FillTokenJson(const Tokens& t, uint32_t v, std::size_t depth, Json& out);
std::size_t CountWithin(const Tokens& t, uint32_t v, uint32_t limit);

// JSON values closing within this many tokens are counted for reserving.
constexpr uint32_t kCountedJsonTokens = 64;

// Appends `key: value` members to an object, or, for a key seen before,
// replaces that member's value where it stands: first-seen order, each
// key's last value, as the DOM path keeps them. Small objects are checked by
// scanning their members; large ones get an index.
class DistinctMembers {
 public:
  DistinctMembers(Json::object_t::Container& members, std::size_t expected) : members_(members) {
    members_.reserve(expected);
  }

  // The value slot for `key`: a new member's, or the earlier one's, reset.
  // A 64-bit mask of cheap key fingerprints tells most new keys apart from
  // the earlier ones without comparing them.
  Json& Slot(std::string_view key) {
    if (members_.size() < kScanLimit) {
      const uint64_t bit = uint64_t{1} << (HashName(key) >> 58);
      if ((seen_ & bit) != 0)
        for (auto& member : members_)
          if (member.first == key) return Reset(member.second);
      seen_ |= bit;
    } else {
      if (!index_) {
        index_ = std::make_unique<std::unordered_map<std::string, std::size_t>>();
        for (std::size_t i = 0; i < members_.size(); ++i) index_->emplace(members_[i].first, i);
      }
      auto found = index_->find(std::string(key));
      if (found != index_->end()) return Reset(members_[found->second].second);
      index_->emplace(std::string(key), members_.size());
    }
    return members_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key.data(), key.size()),
                                 std::forward_as_tuple())
        .second;
  }

 private:
  static Json& Reset(Json& value) {
    value = nullptr;
    return value;
  }
  static constexpr std::size_t kScanLimit = 16;
  Json::object_t::Container& members_;
  uint64_t seen_ = 0;
  std::unique_ptr<std::unordered_map<std::string, std::size_t>> index_;  // made for large objects only
};

// Members of the object at `v` into `members`, `expected` of them reserved;
// returns the index past it.
uint32_t FillTokenMembers(const Tokens& t, uint32_t v, Json::object_t::Container& members, std::size_t depth,
                          std::size_t expected) {
  t.Expect(v, '{');
  DistinctMembers distinct(members, expected);
  uint32_t token = v + 1;
  if (t.Char(token) == '}') return token + 1;
  for (;;) {
    // The slot (with its key copied) is taken before the value is read:
    // reading it may reuse the key's scratch space.
    Json& slot = distinct.Slot(t.String(token));
    t.Expect(token + 1, ':');
    token = FillTokenJson(t, token + 2, depth + 1, slot);
    const char c = t.Char(token);
    if (c == '}') return token + 1;
    if (c != ',') throw GiveUp{};
    ++token;
  }
}

// The value at `v` into `out` (null on entry); returns the index past it.
uint32_t FillTokenJson(const Tokens& t, uint32_t v, std::size_t depth, Json& out) {
  if (depth > kMaxTokenDepth) throw GiveUp{};
  switch (t.Char(v)) {
    case '[': {
      out = Json::value_t::array;
      auto& elements = out.get_ref<Json::array_t&>();
      elements.reserve(CountWithin(t, v, kCountedJsonTokens));
      uint32_t token = v + 1;
      if (t.Char(token) == ']') return token + 1;
      for (;;) {
        token = FillTokenJson(t, token, depth + 1, elements.emplace_back());
        const char c = t.Char(token);
        if (c == ']') return token + 1;
        if (c != ',') throw GiveUp{};
        ++token;
      }
    }
    case '{':
      out = Json::value_t::object;
      return FillTokenMembers(t, v, static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>()),
                              depth, CountWithin(t, v, kCountedJsonTokens));
    case '"':
      out = Json::value_t::string;
      out.get_ref<Json::string_t&>().assign(t.String(v));
      return v + 1;
    case 't':
    case 'f':
    case 'n': {
      const char c = ReadLiteral(t, v);
      if (c == 'n') out = nullptr;
      else out = c == 't';
      return v + 1;
    }
    case ' ': throw GiveUp{};
    default: {
      const Number n = ReadNumber(t, v);
      switch (n.kind) {
        case Number::kInteger: out = n.integer; break;
        case Number::kUnsigned: out = n.unsignedValue; break;
        case Number::kDouble: out = n.real; break;
      }
      return v + 1;
    }
  }
}

// Elements of the array at `v` (or members of the object) when it closes
// within `limit` tokens, else 0: a size to reserve, not a check.
std::size_t CountWithin(const Tokens& t, uint32_t v, uint32_t limit) {
  uint32_t separators = 0;
  const uint32_t end = t.Close(v, static_cast<uint32_t>(std::min<uint64_t>(t.Count(), uint64_t{v} + limit)), separators);
  return end > v + 2 ? separators + 1 : 0;
}

// Whether reads on this thread may take the token path (tests and fuzzers
// turn it off to compare both), and which path the last read took.
thread_local bool tokenPathEnabled = true;
thread_local bool lastReadUsedTokens = false;

}  // namespace token_path

using token_path::GiveUp;
using token_path::Tokens;

/// One JSON value being read, with the way to it for error messages.
class Reader {
 public:
  element value;
  const Reader* parent = nullptr;
  std::string_view key;      // when the value is an object member
  std::size_t index = 0;     // when the value is an array element
  bool isElement = false;
  std::size_t depth = 0;
  // On the token path (`tokens` set; `value`, `parent`, `key` and `index`
  // unused): the value's first token, the index past it when the caller
  // knows it (else 0), and the index past it as the read that consumed it
  // found it (0 until then: a read that consumed nothing gives up).
  const Tokens* tokens = nullptr;
  uint32_t token = 0;
  uint32_t extent = 0;
  uint32_t end = 0;
  // With `extent`: the container's number of elements or members.
  uint32_t elements = 0;

  Reader TokenChild(uint32_t at, uint32_t knownEnd = 0, uint32_t knownElements = 0) const {
    Reader child;
    child.tokens = tokens;
    child.token = at;
    child.extent = knownEnd;
    child.elements = knownElements;
    child.depth = depth + 1;
    return child;
  }

  Reader Child(std::string_view memberKey, element memberValue) const {
    Reader child;
    child.value = memberValue;
    child.parent = this;
    child.key = memberKey;
    child.depth = depth + 1;
    return child;
  }
  Reader Element(std::size_t elementIndex, element elementValue) const {
    Reader child;
    child.value = elementValue;
    child.parent = this;
    child.index = elementIndex;
    child.isElement = true;
    child.depth = depth + 1;
    return child;
  }

  /// "$", "$.items[3].id", ...
  std::string Path() const {
    std::vector<const Reader*> chain;
    for (const Reader* r = this; r->parent != nullptr; r = r->parent) chain.push_back(r);
    std::string path = "$";
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
      if ((*it)->isElement) {
        path += '[';
        path += std::to_string((*it)->index);
        path += ']';
      } else {
        path += '.';
        path += (*it)->key;
      }
    }
    return path;
  }
};

/// Compact JSON text being written.
class Writer {
 public:
  std::string out;
  std::size_t depth = 0;

  /// Separator before a value: none at the start, after '[' or after a key.
  void BeforeValue() {
    if (out.empty()) return;
    const char last = out.back();
    if (last != '[' && last != ':') out += ',';
  }
};

// ---- RecordInfo ---------------------------------------------------------------

// The name index is a perfect hash when one is found (nearly always): a
// multiplier is searched for that gives every distinct name a slot of its
// own in a table of at least four slots per member, so a lookup is one hash
// and one comparison. The multiplier is kept in the table's last entry.
// Without one, names are found by linear probing from HashName.
namespace {

constexpr std::size_t kMaxSeed = 4096;

// The three multipliers a seed gives, kept with the table so a lookup
// multiplies by constants it has at hand.
struct HashMultipliers {
  std::size_t first, middle, last;
  explicit HashMultipliers(std::size_t seed) : first(seed), middle(seed * 31 + 7), last(seed * 131 + 3) {}
  HashMultipliers(std::size_t f, std::size_t m, std::size_t l) : first(f), middle(m), last(l) {}
};

inline std::size_t SeededHash(std::string_view name, const HashMultipliers& m) {
  const std::size_t n = name.size();
  if (n == 0) return 0;
  const auto byte = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(name[i])); };
  const std::size_t h = n * 0x9E3779B1u + byte(0) * m.first + byte(n / 2) * m.middle + byte(n - 1) * m.last;
  return h ^ (h >> 7);
}

inline std::size_t SeededHash(std::string_view name, std::size_t seed) { return SeededHash(name, HashMultipliers(seed)); }

}  // namespace

RecordInfo::RecordInfo(std::string_view typeNameIn, std::vector<MemberInfo> membersIn)
    : typeName(typeNameIn), members(std::move(membersIn)) {
  if (members.size() >= std::numeric_limits<uint16_t>::max() / 8)
    throw std::length_error("record " + std::string(typeName) + " has too many members");
  // Distinct names only: the first of equal names wins.
  std::vector<std::size_t> distinct;
  for (std::size_t i = 0; i < members.size(); ++i) {
    bool seen = false;
    for (std::size_t j : distinct) seen = seen || members[j].name == members[i].name;
    if (!seen) distinct.push_back(i);
  }
  for (std::size_t size = 16; size <= 8 * std::max<std::size_t>(members.size(), 8); size *= 2) {
    if (size < 4 * members.size()) continue;
    for (std::size_t seed = 1; seed < kMaxSeed; ++seed) {
      slots_.assign(size + 1, 0);
      bool collision = false;
      for (std::size_t k = 0; k < distinct.size() && !collision; ++k) {
        uint16_t& slot = slots_[SeededHash(members[distinct[k]].name, seed) & (size - 1)];
        collision = slot != 0;
        slot = static_cast<uint16_t>(distinct[k] + 1);
      }
      if (!collision) {
        mask_ = size - 1;
        slots_[size] = static_cast<uint16_t>(seed);
        const HashMultipliers m(seed);
        multipliers_[0] = m.first;
        multipliers_[1] = m.middle;
        multipliers_[2] = m.last;
        BuildPadded();
        return;
      }
    }
  }
  // No perfect hash: linear probing, marked by an empty seed entry.
  std::size_t size = 4;
  while (size < 2 * members.size()) size *= 2;
  slots_.assign(size + 1, 0);
  mask_ = size - 1;
  for (std::size_t i : distinct) {
    std::size_t slot = HashName(members[i].name) & mask_;
    while (slots_[slot] != 0) slot = (slot + 1) & mask_;
    slots_[slot] = static_cast<uint16_t>(i + 1);
  }
}

void RecordInfo::BuildPadded() {
  for (const MemberInfo& member : members)
    if (member.name.size() > kPaddedRead) return;  // FindPadded falls back to Find
  padded_.assign(members.size() + 1, PaddedName{});
  paddedWords_ = 1;
  for (const MemberInfo& member : members) paddedWords_ = std::max<std::size_t>(paddedWords_, (member.name.size() + 7) / 8);
  for (std::size_t i = 0; i < members.size(); ++i) {
    padded_[i].length = members[i].name.size();
    std::memcpy(padded_[i].words, members[i].name.data(), members[i].name.size());
  }
  padded_[members.size()].length = ~uint64_t{0};  // no name has this length
}

namespace {
// kKeyMasks[n][w] keeps the bytes of word w that belong to a name of n
// bytes (little-endian: the low ones).
constexpr std::array<std::array<uint64_t, 4>, RecordInfo::kPaddedRead + 1> kKeyMasks = [] {
  std::array<std::array<uint64_t, 4>, RecordInfo::kPaddedRead + 1> masks{};
  for (std::size_t n = 0; n <= RecordInfo::kPaddedRead; ++n)
    for (std::size_t w = 0; w < 4; ++w) {
      const std::size_t bytes = n > 8 * w ? (n - 8 * w < 8 ? n - 8 * w : 8) : 0;
      masks[n][w] = bytes == 8 ? ~uint64_t{0} : (uint64_t{1} << (8 * bytes)) - 1;
    }
  return masks;
}();
}  // namespace

int RecordInfo::FindPadded(std::string_view name) const {
  if (padded_.empty() || std::endian::native != std::endian::little) return Find(name, members.size());
  const uint16_t entry = slots_[SeededHash(name, HashMultipliers(multipliers_[0], multipliers_[1], multipliers_[2])) & mask_];
  const std::size_t index = entry == 0 ? members.size() : entry - 1u;
  const PaddedName& candidate = padded_[index];
  const std::size_t n = std::min(name.size(), kPaddedRead);
  const std::array<uint64_t, 4>& masks = kKeyMasks[n];
  uint64_t difference = candidate.length ^ name.size();
  // Only the words the longest member name reaches: past them a candidate
  // holds zeros, and a key as long as that has already failed on length.
  for (std::size_t w = 0; w < paddedWords_; ++w) {
    uint64_t word;
    std::memcpy(&word, name.data() + 8 * w, sizeof word);
    difference |= (word & masks[w]) ^ candidate.words[w];
  }
  return difference == 0 ? static_cast<int>(index) : -1;
}

int RecordInfo::Find(std::string_view name, std::size_t hint) const {
  if (hint < members.size() && SameName(members[hint].name, name)) return static_cast<int>(hint);
  if (const std::size_t seed = slots_[mask_ + 1]) {
    const uint16_t entry = slots_[SeededHash(name, seed) & mask_];
    return entry != 0 && SameName(members[entry - 1].name, name) ? entry - 1 : -1;
  }
  std::size_t slot = HashName(name) & mask_;
  while (uint16_t entry = slots_[slot]) {
    if (SameName(members[entry - 1].name, name)) return entry - 1;
    slot = (slot + 1) & mask_;
  }
  return -1;
}

// ---- reading --------------------------------------------------------------------

namespace {
// Everything below FLT_MAX plus half an ulp rounds to a finite float.
const double kFloatLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
}  // namespace

void Fail(Reader& r, const std::string& what) {
  if (r.tokens != nullptr) throw GiveUp{};  // the DOM path words the message
  throw JsonError("JSON value at " + r.Path() + ": " + what);
}

namespace {

[[noreturn]] void WrongKind(Reader& r, std::string_view expected) {
  if (r.tokens != nullptr) throw GiveUp{};
  Fail(r, "expected " + std::string(expected) + ", found " + std::string(KindName(r.value)));
}

template <class I>
I ReadInteger(Reader& r, std::string_view kind) {
  if (r.tokens != nullptr) {
    const I value = token_path::ReadTokenInteger<I>(*r.tokens, r.token);
    r.end = r.token + 1;
    return value;
  }
  const element v = r.value;
  switch (v.type()) {
    case element_type::INT64: {
      const int64_t x = int64_t(v);
      if (!std::in_range<I>(x)) break;
      return static_cast<I>(x);
    }
    case element_type::UINT64: {
      const uint64_t x = uint64_t(v);
      if (!std::in_range<I>(x)) break;
      return static_cast<I>(x);
    }
    case element_type::DOUBLE: {
      // Integral values written with a fraction or exponent ("3.0", "1e3")
      // are accepted; real fractions are not.
      const double d = double(v);
      if (std::trunc(d) != d) Fail(r, FormatDouble(d) + " is not a whole number (expected " + std::string(kind) + ")");
      if (d < static_cast<double>(std::numeric_limits<I>::min()) ||
          d >= static_cast<double>(std::numeric_limits<I>::max()) + 1.0)
        break;
      return static_cast<I>(d);
    }
    default:
      WrongKind(r, kind);
  }
  Fail(r, NumberText(v) + " is out of range for " + std::string(kind));
}

}  // namespace

bool ReadNull(Reader& r) {
  if (r.tokens != nullptr) {
    if (r.tokens->Char(r.token) != 'n') return false;
    token_path::ReadLiteral(*r.tokens, r.token);  // "null" exactly, or give up
    r.end = r.token + 1;
    return true;
  }
  return r.value.is_null();
}

void ReadValue(Reader& r, bool& out) {
  if (r.tokens != nullptr) {
    const char c = token_path::ReadLiteral(*r.tokens, r.token);
    if (c == 'n') throw GiveUp{};
    out = c == 't';
    r.end = r.token + 1;
    return;
  }
  if (r.value.type() != element_type::BOOL) WrongKind(r, "a bool");
  out = bool(r.value);
}

void ReadValue(Reader& r, int32_t& out) { out = ReadInteger<int32_t>(r, "a 32-bit integer"); }
void ReadValue(Reader& r, int64_t& out) { out = ReadInteger<int64_t>(r, "a 64-bit integer"); }
void ReadValue(Reader& r, uint32_t& out) { out = ReadInteger<uint32_t>(r, "an unsigned 32-bit integer"); }

void ReadValue(Reader& r, double& out) {
  if (r.tokens != nullptr) {
    out = token_path::ReadTokenDouble(*r.tokens, r.token);
    r.end = r.token + 1;
    return;
  }
  switch (r.value.type()) {
    case element_type::INT64: out = static_cast<double>(int64_t(r.value)); return;
    case element_type::UINT64: out = static_cast<double>(uint64_t(r.value)); return;
    case element_type::DOUBLE: out = double(r.value); return;
    default: WrongKind(r, "a number");
  }
}

void ReadValue(Reader& r, float& out) {
  double d = 0;
  ReadValue(r, d);
  if (!(std::fabs(d) < kFloatLimit)) {
    if (r.tokens != nullptr) throw GiveUp{};
    Fail(r, NumberText(r.value) + " is out of range for a 32-bit float");
  }
  out = static_cast<float>(d);
}

void ReadValue(Reader& r, std::string& out) {
  if (r.tokens != nullptr) {
    out.assign(r.tokens->String(r.token));
    r.end = r.token + 1;
    return;
  }
  if (r.value.type() != element_type::STRING) WrongKind(r, "a string");
  out.assign(std::string_view(r.value));
}

namespace {

template <class T>
void ReadUnlessNull(Reader& r, T& out) {
  if (r.tokens != nullptr) {
    if (r.tokens->Char(r.token) == 'n') {
      token_path::ReadLiteral(*r.tokens, r.token);  // "null" exactly, or give up
      r.end = r.token + 1;
      return;
    }
  } else if (r.value.is_null()) {
    return;
  }
  ReadValue(r, out);
}

}  // namespace

void ReadValueOrKeep(Reader& r, bool& out) { ReadUnlessNull(r, out); }
void ReadValueOrKeep(Reader& r, int32_t& out) { ReadUnlessNull(r, out); }
void ReadValueOrKeep(Reader& r, int64_t& out) { ReadUnlessNull(r, out); }
void ReadValueOrKeep(Reader& r, uint32_t& out) { ReadUnlessNull(r, out); }
void ReadValueOrKeep(Reader& r, float& out) { ReadUnlessNull(r, out); }
void ReadValueOrKeep(Reader& r, double& out) { ReadUnlessNull(r, out); }
void ReadValueOrKeep(Reader& r, std::string& out) { ReadUnlessNull(r, out); }

namespace {

/// Fills `out` (null on entry) with the value `v`, built in place so no
/// temporary JSON value is made, moved and destroyed per node. The parser
/// already bounds the nesting; the depth check keeps this function safe on
/// its own.
void FillJson(Reader& r, element v, std::size_t depth, nlohmann::ordered_json& out) {
  using Json = nlohmann::ordered_json;
  if (depth > kMaxDepth) Fail(r, "nesting deeper than 256 levels");
  switch (v.type()) {
    case element_type::ARRAY: {
      out = Json::value_t::array;
      auto& elements = out.get_ref<Json::array_t&>();
      const simdjson::dom::array source(v);
      elements.reserve(source.size());
      for (element e : source) FillJson(r, e, depth + 1, elements.emplace_back());
      return;
    }
    case element_type::OBJECT: {
      out = Json::value_t::object;
      auto& members = static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>());
      const simdjson::dom::object source(v);
      members.reserve(source.size());
      ForEachDistinct(source, [&](std::string_view key, element value) {
        FillJson(r, value, depth + 1, members.emplace_back(std::string(key), nullptr).second);
      });
      return;
    }
    case element_type::STRING:
      out = Json::value_t::string;
      out.get_ref<Json::string_t&>().assign(std::string_view(v));
      return;
    case element_type::INT64: out = int64_t(v); return;
    case element_type::UINT64: out = uint64_t(v); return;
    case element_type::DOUBLE: out = double(v); return;
    case element_type::BOOL: out = bool(v); return;
    case element_type::NULL_VALUE: out = nullptr; return;
  }
}

}  // namespace

void ReadJson(Reader& r, nlohmann::ordered_json& out) {
  out = nullptr;
  if (r.tokens != nullptr) {
    r.end = token_path::FillTokenJson(*r.tokens, r.token, r.depth, out);
    return;
  }
  FillJson(r, r.value, r.depth, out);
}

void ReadJsonMap(Reader& r, OrderedMap<nlohmann::ordered_json>& out) {
  if (r.tokens != nullptr) {
    if (r.depth > token_path::kMaxTokenDepth) throw GiveUp{};
    OrderedMap<nlohmann::ordered_json> map;
    r.end = token_path::FillTokenMembers(*r.tokens, r.token,
                                         static_cast<OrderedMap<nlohmann::ordered_json>::Container&>(map), r.depth,
                                         r.extent != 0 ? r.elements
                                                       : token_path::CountWithin(*r.tokens, r.token,
                                                                                 token_path::kCountedTokens));
    out = std::move(map);
    return;
  }
  if (r.value.type() != element_type::OBJECT) WrongKind(r, "an object");
  OrderedMap<nlohmann::ordered_json> map;
  auto& entries = static_cast<OrderedMap<nlohmann::ordered_json>::Container&>(map);
  const simdjson::dom::object source(r.value);
  entries.reserve(source.size());
  // ForEachDistinct hands each key over once, so entries are appended
  // without a lookup, and each value is built where it will stay.
  ForEachDistinct(source, [&](std::string_view key, element value) {
    Reader child = r.Child(key, value);
    FillJson(child, value, child.depth, entries.emplace_back(std::string(key), nullptr).second);
  });
  out = std::move(map);
}

void ReadEnumValue(Reader& r, std::string& name, int64_t& number, bool& isNumber) {
  if (r.tokens != nullptr) {
    if (r.tokens->Char(r.token) == '"') {
      name.assign(r.tokens->String(r.token));
      isNumber = false;
    } else {
      number = token_path::ReadTokenInteger<int64_t>(*r.tokens, r.token);
      isNumber = true;
    }
    r.end = r.token + 1;
    return;
  }
  switch (r.value.type()) {
    case element_type::STRING:
      name.assign(std::string_view(r.value));
      isNumber = false;
      return;
    case element_type::INT64:
    case element_type::UINT64:
    case element_type::DOUBLE:
      number = ReadInteger<int64_t>(r, "an enumeration number");
      isNumber = true;
      return;
    default:
      WrongKind(r, "an enumeration name or number");
  }
}

std::size_t ArrayLength(Reader& r) {
  if (r.tokens != nullptr) {
    if (r.tokens->Char(r.token) != '[') return 0;
    if (r.extent != 0) return r.elements;
    return token_path::CountWithin(*r.tokens, r.token, token_path::kCountedTokens);
  }
  if (r.value.type() != element_type::ARRAY) return 0;
  return simdjson::dom::array(r.value).size();
}

std::size_t ObjectLength(Reader& r) {
  if (r.tokens != nullptr) {
    if (r.tokens->Char(r.token) != '{') return 0;
    if (r.extent != 0) return r.elements;
    return token_path::CountWithin(*r.tokens, r.token, token_path::kCountedTokens);
  }
  if (r.value.type() != element_type::OBJECT) return 0;
  return simdjson::dom::object(r.value).size();
}

void ReadArray(Reader& r, ElementReader element, void* context) {
  if (r.tokens != nullptr) {
    const Tokens& t = *r.tokens;
    if (t.Char(r.token) != '[' || r.depth > token_path::kMaxTokenDepth) throw GiveUp{};
    uint32_t token = r.token + 1;
    if (t.Char(token) != ']') {
      for (;;) {
        Reader child = r.TokenChild(token);
        element(context, child);
        if (child.end == 0) throw GiveUp{};
        token = child.end;
        const char c = t.Char(token);
        if (c == ']') break;
        if (c != ',') throw GiveUp{};
        ++token;
      }
    }
    r.end = token + 1;
    return;
  }
  if (r.value.type() != element_type::ARRAY) WrongKind(r, "an array");
  std::size_t index = 0;
  for (auto e : simdjson::dom::array(r.value)) {
    Reader child = r.Element(index++, e);
    element(context, child);
  }
}

namespace {

/// ReadMap on the token path. Keys with escapes and keys given twice give
/// up (rare; the DOM path handles both).
void ReadTokenMap(Reader& r, MapMemberReader member, void* context) {
  const Tokens& t = *r.tokens;
  if (t.Char(r.token) != '{' || r.depth > token_path::kMaxTokenDepth) throw GiveUp{};
  struct Entry {
    std::string_view key;
    uint32_t value;
    uint32_t end;
    uint32_t elements;
  };
  constexpr std::size_t kSmall = 16;
  Entry small[kSmall];
  std::vector<Entry> large;
  std::size_t n = 0;
  uint64_t seen = 0;
  bool collision = false;
  uint32_t token = r.token + 1;
  if (t.Char(token) != '}') {
    for (;;) {
      const std::string_view key = t.Raw(token);
      if (Tokens::HasEscape(key)) throw GiveUp{};
      t.Expect(token + 1, ':');
      const uint32_t value = token + 2;
      uint32_t elements = 0;
      token = t.After(value, elements);
      const Entry entry{key, value, token, elements};
      if (n < kSmall) small[n] = entry;
      else {
        if (n == kSmall) large.assign(small, small + kSmall);
        large.push_back(entry);
      }
      ++n;
      const uint64_t bit = uint64_t{1} << (HashName(key) >> 58);
      collision |= (seen & bit) != 0;
      seen |= bit;
      const char c = t.Char(token);
      if (c == '}') break;
      if (c != ',') throw GiveUp{};
      ++token;
    }
  }
  const Entry* entries = n <= kSmall ? small : large.data();
  if (collision) {
    if (n <= kSmall) {
      for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = 0; j < i; ++j)
          if (SameName(entries[i].key, entries[j].key)) throw GiveUp{};
    } else {
      std::unordered_map<std::string_view, std::size_t> keys;
      keys.reserve(n);
      for (std::size_t i = 0; i < n; ++i)
        if (!keys.emplace(entries[i].key, i).second) throw GiveUp{};
    }
  }
  for (std::size_t i = 0; i < n; ++i) {
    Reader child = r.TokenChild(entries[i].value, entries[i].end, entries[i].elements);
    member(context, entries[i].key, child);
    if (child.end != entries[i].end) throw GiveUp{};
  }
  r.end = token + 1;
}

}  // namespace

void ReadMap(Reader& r, MapMemberReader member, void* context) {
  if (r.tokens != nullptr) return ReadTokenMap(r, member, context);
  if (r.value.type() != element_type::OBJECT) WrongKind(r, "an object");
  ForEachDistinct(simdjson::dom::object(r.value), [&](std::string_view key, element value) {
    Reader child = r.Child(key, value);
    member(context, key, child);
  });
}

namespace {

/// The index of the record member named by the key token at `token`, or -1.
int FindMember(const Tokens& t, const RecordInfo& info, uint32_t token, std::size_t hint) {
  const std::string_view raw = t.Raw(token);
  const int i = info.Find(raw, hint);
  // A key with an escape may still name a member once unescaped.
  if (i >= 0 || !Tokens::HasEscape(raw)) return i;
  return info.Find(t.Unescape(raw), hint);
}

/// As FindMember, for records read in two steps: without a hint, and
/// without branches on the key's length or bytes.
int FindKey(const Tokens& t, const RecordInfo& info, uint32_t token) {
  const std::string_view raw = t.Raw(token);
  const int i = info.FindPadded(raw);
  if (i >= 0 || !Tokens::HasEscape(raw)) return i;
  return info.Find(t.Unescape(raw), info.members.size());
}

/// Reads a plain scalar member (MemberInfo::scalar) at token `v` in place,
/// as Read<T> would on the token path: JSON null keeps the field (an
/// optional string is reset), anything but one token of the right kind
/// gives up. `end` is where the member's value ends.
void ReadScalarMember(const Tokens& t, uint32_t v, uint32_t end, uint8_t kind, unsigned char* field) {
  if (end != v + 1) throw GiveUp{};
  if (t.Char(v) == 'n') {
    token_path::ReadLiteral(t, v);  // "null" exactly, or give up
    if (kind == kScalarOptionalString) reinterpret_cast<std::optional<std::string>*>(field)->reset();
    return;
  }
  switch (kind) {
    case kScalarBool: *reinterpret_cast<bool*>(field) = token_path::ReadLiteral(t, v) == 't'; return;
    case kScalarInt32: *reinterpret_cast<int32_t*>(field) = token_path::ReadTokenInteger<int32_t>(t, v); return;
    case kScalarInt64: *reinterpret_cast<int64_t*>(field) = token_path::ReadTokenInteger<int64_t>(t, v); return;
    case kScalarUint32: *reinterpret_cast<uint32_t*>(field) = token_path::ReadTokenInteger<uint32_t>(t, v); return;
    case kScalarFloat: {
      const double d = token_path::ReadTokenDouble(t, v);
      if (!(std::fabs(d) < kFloatLimit)) throw GiveUp{};
      *reinterpret_cast<float*>(field) = static_cast<float>(d);
      return;
    }
    case kScalarDouble: *reinterpret_cast<double*>(field) = token_path::ReadTokenDouble(t, v); return;
    case kScalarString: reinterpret_cast<std::string*>(field)->assign(t.String(v)); return;
    case kScalarOptionalString: {
      auto& out = *reinterpret_cast<std::optional<std::string>*>(field);
      out.emplace();
      out->assign(t.String(v));
      return;
    }
    default: throw GiveUp{};
  }
}

/// ReadRecord on the token path.
///
/// A nested record is read in two steps: its members' value positions are
/// collected into one slot per member (a container is stepped over by
/// counting brackets; a member the record lacks is checked and dropped),
/// then the slots are read in declaration order, so the reads meet the
/// members in the same order on every object whatever the order of its
/// keys. The record at the root is read in document order instead: its
/// members are typically the document's big lists, which the first step
/// would otherwise have to step over once more. A repeated member gives up
/// (the DOM path reads every occurrence).
void ReadTokenRecord(Reader& r, const RecordInfo& info, void* record) {
  const Tokens& t = *r.tokens;
  constexpr std::size_t kSlots = 64;
  if (t.Char(r.token) != '{' || info.members.size() > kSlots || r.depth > token_path::kMaxTokenDepth)
    throw GiveUp{};
  uint32_t token = r.token + 1;
  if (t.Char(token) == '}') {
    r.end = token + 1;
    return;
  }
  uint64_t present = 0;
  if (r.depth == 0) {
    std::size_t hint = 0;
    for (;;) {
      const int i = FindMember(t, info, token, hint);
      t.Expect(token + 1, ':');
      const uint32_t value = token + 2;
      if (i < 0) {
        token = token_path::SkipValue(t, value, r.depth + 1);
      } else {
        const uint64_t bit = uint64_t{1} << i;
        if ((present & bit) != 0) throw GiveUp{};
        present |= bit;
        const MemberInfo& member = info.members[static_cast<std::size_t>(i)];
        if (member.scalar != kNotScalar) {
          ReadScalarMember(t, value, value + 1, member.scalar, static_cast<unsigned char*>(record) + member.offset);
          token = value + 1;
        } else {
          Reader child = r.TokenChild(value);
          member.read(child, record);
          if (child.end == 0) throw GiveUp{};
          token = child.end;
        }
        hint = static_cast<std::size_t>(i) + 1;
      }
      const char c = t.Char(token);
      if (c == '}') break;
      if (c != ',') throw GiveUp{};
      ++token;
    }
    r.end = token + 1;
    return;
  }
  uint32_t starts[kSlots];
  uint32_t ends[kSlots];
  uint32_t sizes[kSlots];
  bool repeated = false;
  for (;;) {
    const int i = FindKey(t, info, token);
    t.Expect(token + 1, ':');
    const uint32_t value = token + 2;
    if (i < 0) {
      token = token_path::SkipValue(t, value, r.depth + 1);
    } else {
      const uint64_t bit = uint64_t{1} << i;
      repeated |= (present & bit) != 0;
      present |= bit;
      uint32_t elements = 0;
      token = t.After(value, elements);
      starts[i] = value;
      ends[i] = token;
      sizes[i] = elements;
    }
    const char c = t.Char(token);
    if (c == '}') break;
    if (c != ',') throw GiveUp{};
    ++token;
  }
  if (repeated) throw GiveUp{};
  r.end = token + 1;
  for (std::size_t i = 0; present != 0; ++i, present >>= 1) {
    if ((present & 1) == 0) continue;
    const MemberInfo& member = info.members[i];
    if (member.scalar != kNotScalar) {
      ReadScalarMember(t, starts[i], ends[i], member.scalar, static_cast<unsigned char*>(record) + member.offset);
      continue;
    }
    Reader child = r.TokenChild(starts[i], ends[i], sizes[i]);
    member.read(child, record);
    if (child.end != ends[i]) throw GiveUp{};
  }
}

}  // namespace

void ReadRecord(Reader& r, const RecordInfo& info, void* record) {
  if (r.tokens != nullptr) return ReadTokenRecord(r, info, record);
  if (r.value.type() != element_type::OBJECT) WrongKind(r, "an object (" + std::string(info.typeName) + ")");
  // Members are first collected into one slot per member of the record,
  // then read in declaration order: the reads (one indirect call each, then
  // a branch on the value's kind) then meet the members in the same order on
  // every object, so the cost does not depend on the order the keys arrive
  // in. A repeated member needs every occurrence read, in document order:
  // such objects (and records too large for the slots) take the loop below.
  constexpr std::size_t kSlots = 64;
  if (info.members.size() <= kSlots) {
    struct Slot {
      std::string_view key;
      element value;
    };
    static_assert(std::is_trivially_destructible_v<Slot> && std::is_trivially_copyable_v<Slot>);
    // Raw storage: only the slots of members present are ever constructed.
    alignas(Slot) unsigned char storage[kSlots * sizeof(Slot)];
    Slot* slots = reinterpret_cast<Slot*>(storage);
    uint64_t present = 0;
    bool repeated = false;
    for (auto field : simdjson::dom::object(r.value)) {
      const int i = info.Find(field.key, info.members.size());
      if (i < 0) continue;  // members the record does not have are ignored
      const uint64_t bit = uint64_t{1} << i;
      repeated |= (present & bit) != 0;
      present |= bit;
      new (&slots[static_cast<std::size_t>(i)]) Slot{field.key, field.value};
    }
    if (!repeated) {
      for (std::size_t i = 0; present != 0; ++i, present >>= 1) {
        if ((present & 1) == 0) continue;
        const Slot& slot = *std::launder(&slots[i]);
        Reader child = r.Child(slot.key, slot.value);
        info.members[i].read(child, record);
      }
      return;
    }
  }
  std::size_t hint = 0;
  for (auto field : simdjson::dom::object(r.value)) {
    const int i = info.Find(field.key, hint);
    if (i < 0) continue;  // members the record does not have are ignored
    Reader child = r.Child(field.key, field.value);
    info.members[i].read(child, record);
    hint = static_cast<std::size_t>(i) + 1;
  }
}

namespace {

// Per thread: a DOM parser and a token stream, their buffers reused across
// reads. A read started from inside another read's callback on the same
// thread gets a parser of its own (and no token path), because the outer
// read still points into the first one's buffers.
struct ThreadParser {
  simdjson::dom::parser parser;
  Tokens tokens;
  bool busy = false;
};

/// Reads `text` on the token path; false when it gave up (the reads it made
/// are then made again on the DOM path, which overwrites them).
bool ReadTokens(Tokens& tokens, std::string_view text, std::size_t readable,
                const std::function<void(Reader&)>& read) {
  if (!tokens.Load(text, readable)) return false;
  Reader root;
  root.tokens = &tokens;
  try {
    read(root);
  } catch (const GiveUp&) {
    return false;
  } catch (const JsonError&) {
    // Thrown by a custom member reader (a read of an embedded text, say):
    // the DOM path, which checks the whole text first, decides which
    // failure is reported.
    return false;
  }
  return root.end == tokens.Count();  // else text after the value, or nothing read
}

}  // namespace

void ParseText(std::string_view text, const std::function<void(Reader&)>& read, std::size_t readable) {
  thread_local ThreadParser shared;
  std::optional<simdjson::dom::parser> own;
  simdjson::dom::parser* parser = &shared.parser;
  bool releaseShared = false;
  if (shared.busy) {
    parser = &own.emplace();
  } else {
    shared.busy = true;
    releaseShared = true;
  }
  struct Release {
    bool* flag;
    ~Release() {
      if (flag) *flag = false;
    }
  } release{releaseShared ? &shared.busy : nullptr};

  token_path::lastReadUsedTokens = false;
  if (releaseShared && token_path::tokenPathEnabled && ReadTokens(shared.tokens, text, readable, read)) {
    token_path::lastReadUsedTokens = true;
    return;
  }
  Configure(*parser);
  auto parsed = parser->parse(text.data(), text.size(), true);
  if (parsed.error()) throw JsonError("malformed JSON text: " + std::string(ErrorText(parsed.error())));
  Reader root;
  root.value = parsed.value_unsafe();
  read(root);
}

void UseTokenPath(bool enabled) { token_path::tokenPathEnabled = enabled; }
bool LastReadUsedTokenPath() { return token_path::lastReadUsedTokens; }

// ---- writing --------------------------------------------------------------------

namespace {

[[noreturn]] void TooDeep() { throw JsonError("cannot write JSON: nesting deeper than 256 levels"); }

template <class N>
void AppendNumber(Writer& w, N v) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  w.out.append(buffer, result.ptr);
}

constexpr char kHex[] = "0123456789abcdef";

/// Appends `text` (valid UTF-8) as a JSON string body: quotes, backslashes
/// and control characters escaped, everything else as is.
void AppendEscaped(std::string& out, std::string_view text) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(text.data() + start, i - start);
    start = i + 1;
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out.append(text.data() + start, text.size() - start);
}

/// Length of the valid UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  const std::size_t left = text.size() - i;
  const auto cont = [&](std::size_t k) { return (byte(k) & 0xC0) == 0x80; };
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) return left >= 2 && cont(i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (left < 3 || !cont(i + 1) || !cont(i + 2)) return 0;
    if (c == 0xE0 && byte(i + 1) < 0xA0) return 0;   // overlong
    if (c == 0xED && byte(i + 1) >= 0xA0) return 0;  // surrogate
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (left < 4 || !cont(i + 1) || !cont(i + 2) || !cont(i + 3)) return 0;
    if (c == 0xF0 && byte(i + 1) < 0x90) return 0;   // overlong
    if (c == 0xF4 && byte(i + 1) >= 0x90) return 0;  // beyond U+10FFFF
    return 4;
  }
  return 0;
}

}  // namespace

void WriteNull(Writer& w) {
  w.BeforeValue();
  w.out += "null";
}
void WriteValue(Writer& w, bool v) {
  w.BeforeValue();
  w.out += v ? "true" : "false";
}
void WriteValue(Writer& w, int32_t v) {
  w.BeforeValue();
  AppendNumber(w, v);
}
void WriteValue(Writer& w, int64_t v) {
  w.BeforeValue();
  AppendNumber(w, v);
}
void WriteValue(Writer& w, uint32_t v) {
  w.BeforeValue();
  AppendNumber(w, v);
}
namespace {
/// The shortest text that reads back as the same value; whole numbers keep a
/// ".0" so that they read back as floating-point values into JSON values.
template <class F>
void AppendFloating(Writer& w, F v) {
  if (!std::isfinite(v)) return WriteNull(w);
  w.BeforeValue();
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  const std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  w.out += text;
  if (text.find_first_of(".e") == std::string_view::npos) w.out += ".0";
}
}  // namespace

void WriteValue(Writer& w, float v) { AppendFloating(w, v); }
void WriteValue(Writer& w, double v) { AppendFloating(w, v); }

namespace {

/// Appends `v` as a quoted JSON string.
void AppendString(std::string& out, std::string_view v) {
  out += '"';
  if (simdjson::validate_utf8(v.data(), v.size())) {
    AppendEscaped(out, v);
  } else {
    // JSON text must be UTF-8: bytes that do not form a character become
    // U+FFFD instead of making the whole text unreadable.
    std::size_t i = 0;
    while (i < v.size()) {
      const std::size_t length = Utf8SequenceLength(v, i);
      if (length == 0) {
        out += "\xEF\xBF\xBD";
        ++i;
      } else {
        AppendEscaped(out, v.substr(i, length));
        i += length;
      }
    }
  }
  out += '"';
}

}  // namespace

void WriteValue(Writer& w, std::string_view v) {
  w.BeforeValue();
  AppendString(w.out, v);
}

void BeginArray(Writer& w) {
  if (++w.depth > kMaxDepth) TooDeep();
  w.BeforeValue();
  w.out += '[';
}
void EndArray(Writer& w) {
  --w.depth;
  w.out += ']';
}
void BeginObject(Writer& w) {
  if (++w.depth > kMaxDepth) TooDeep();
  w.BeforeValue();
  w.out += '{';
}
void Key(Writer& w, std::string_view key) {
  if (w.out.back() != '{') w.out += ',';
  AppendString(w.out, key);
  w.out += ':';
}
void EndObject(Writer& w) {
  --w.depth;
  w.out += '}';
}

void WriteJson(Writer& w, const nlohmann::ordered_json& v) {
  using Kind = nlohmann::ordered_json::value_t;
  switch (v.type()) {
    case Kind::null:
    case Kind::discarded: WriteNull(w); return;
    case Kind::boolean: WriteValue(w, v.get<bool>()); return;
    case Kind::number_integer: WriteValue(w, v.get<int64_t>()); return;
    case Kind::number_unsigned:
      w.BeforeValue();
      AppendNumber(w, v.get<uint64_t>());
      return;
    case Kind::number_float: WriteValue(w, v.get<double>()); return;
    case Kind::string: WriteValue(w, std::string_view(v.get_ref<const std::string&>())); return;
    case Kind::array:
      BeginArray(w);
      for (const auto& e : v) WriteJson(w, e);
      EndArray(w);
      return;
    case Kind::object:
      BeginObject(w);
      for (const auto& [key, value] : v.items()) {
        Key(w, key);
        WriteJson(w, value);
      }
      EndObject(w);
      return;
    case Kind::binary:
      BeginArray(w);
      for (uint8_t byte : v.get_binary()) WriteValue(w, static_cast<uint32_t>(byte));
      EndArray(w);
      return;
  }
}

void WriteRecord(Writer& w, const RecordInfo& info, const void* record) {
  BeginObject(w);
  for (const MemberInfo& member : info.members) {
    Key(w, member.name);
    member.write(w, record);
  }
  EndObject(w);
}

std::string WriteText(const std::function<void(Writer&)>& write) {
  Writer w;
  write(w);
  return std::move(w.out);
}

}  // namespace orvex::records
