#include "sdk/game_data/catalogue_reader.h"

#include "sdk/core/json_token_text.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "sdk/game_data/member_table.h"
#include "sdk/game_data/orvex_gacha_content.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

namespace {

using Json = nlohmann::ordered_json;

// Thrown inside the walk when the fast path gives up; never leaves this file.
struct GiveUp {};

// JSON values nested deeper than this are left to the records reader to judge.
constexpr std::size_t kMaxValueDepth = 200;

// ---- the token stream -------------------------------------------------------------

// The document as simdjson's first stage leaves it: the UTF-8 checked, the
// strings closed, and the position of every structural character and every
// value's first byte. The rest of parsing happens here, typed by the record
// being read, in place of simdjson's second stage. That stage dispatches on
// every value's kind in document order, so with keys in a different order on
// each object it mispredicts on nearly every value and a shuffled catalogue
// parses about twice as slowly as an ordered one. Here a record first
// collects its members' token positions, looking at a value only to step
// over a container, then reads them in declaration order (see ReadRecord),
// so only that one branch per member depends on the key order. Everything
// is checked as strictly as the full parser would: anything this walk is
// unsure of makes it give up (the records reader then decides).
class Tokens {
 public:
  // Runs the first stage over `text`; false when it fails (the records
  // reader then reports why). The walk reads up to SIMDJSON_PADDING bytes
  // past a token's start, so the text is read where it is when that many
  // bytes after its end belong to its buffer (`readable`: a string's spare
  // capacity, as simdjson's own parse uses it), else from a copy padded
  // with spaces. The bytes past the end are never part of a token: the
  // first stage stops at the end, and every token's extent is checked
  // against the next token's start or the text's end.
  bool Load(std::string_view text, std::size_t readable) {
    if (text.empty()) return false;
    base_ = json_tokens::PaddedText(text, readable >= simdjson::SIMDJSON_PADDING, simdjson::SIMDJSON_PADDING, bytes_);
    size_ = text.size();
    if (parser_.capacity() < text.size() || !parser_.implementation) {
      if (parser_.allocate(text.size(), simdjson::DEFAULT_MAX_DEPTH) != simdjson::SUCCESS) return false;
    }
    auto& stage = *parser_.implementation;
    if (stage.stage1(base_, text.size(), simdjson::stage1_mode::regular) != simdjson::SUCCESS) return false;
    positions_ = stage.structural_indexes.get();
    count_ = stage.n_structural_indexes;
    // The first stage ends the list with entries pointing at the text's
    // end, so the token after the last one reads as the byte there.
    return count_ > 0;
  }

  uint32_t Count() const { return count_; }
  char Char(uint32_t token) const { return static_cast<char>(base_[positions_[token]]); }
  const uint8_t* At(uint32_t token) const { return base_ + positions_[token]; }

  // The index just past a value starting at `token`, counting brackets
  // only. For a container that the caller then reads (which checks it
  // completely) the count lands on its real end.
  uint32_t Skip(uint32_t token) const {
    uint32_t depth = 0, t = token;
    do {
      const char c = Char(t);
      depth += static_cast<uint32_t>(c == '{' || c == '[');
      depth -= static_cast<uint32_t>(c == '}' || c == ']');
      ++t;
    } while (depth != 0 && t < count_);
    if (depth != 0) throw GiveUp{};
    return t;
  }

  // The index past a scalar (one token: most members) or past a container
  // (counted with Skip). A branch, not arithmetic on the bytes: taken right,
  // it lets the walk run ahead of the loads (see ReadRecord).
  uint32_t After(uint32_t token) const {
    const char c = Char(token);
    return c == '{' || c == '[' ? Skip(token) : token + 1;
  }

  // Where the member value being read ends, when the record reading it
  // knows (0 when not): lets lists and maps reserve their size up front.
  uint32_t ValueEnd() const { return valueEnd_; }
  void ValueEnd(uint32_t end) const { valueEnd_ = end; }

  void Expect(uint32_t token, char c) const {
    if (token >= count_ || Char(token) != c) throw GiveUp{};
  }

  // The bytes between a string token's quotes, as written (escapes not
  // undone). The first stage has checked the string is closed, valid UTF-8
  // and free of raw control characters, and only whitespace can separate
  // its closing quote from the next token, so the closing quote is the last
  // non-whitespace byte before that token. At least kPaddedRead readable
  // bytes follow the view's start (see Load).
  [[gnu::always_inline]] std::string_view Raw(uint32_t token) const {
    std::string_view raw;
    if (Char(token) != '"' || !json_tokens::QuotedText(At(token), Next(token), raw)) throw GiveUp{};
    return raw;
  }

  // Whether `raw` holds a backslash (json_tokens::HasEscape; the copy is
  // padded past every view).
  static bool HasEscape(std::string_view raw) { return json_tokens::HasEscape(raw); }

  // A string token's value: the raw bytes when it has no escapes (most
  // strings), else unescaped into scratch space that the next unescaped
  // string reuses (so the caller copies it before reading on).
  std::string_view String(uint32_t token) const {
    const std::string_view raw = Raw(token);
    return HasEscape(raw) ? Unescape(raw) : raw;
  }

  // `raw` with its escapes undone into the scratch space, grown to the
  // longest escaped string seen (the output is never longer than the
  // source; the unescaper may write up to the padding past it).
  std::string_view Unescape(std::string_view raw) const {
    if (scratch_.size() < raw.size() + simdjson::SIMDJSON_PADDING)
      scratch_.resize(raw.size() + simdjson::SIMDJSON_PADDING);
    uint8_t* scratch = scratch_.data();
    const auto* src = reinterpret_cast<const uint8_t*>(raw.data());
    uint8_t* end = parser_.implementation->parse_string(src, scratch);
    // A bad escape, or a quote where the first stage saw none.
    if (end == nullptr || static_cast<std::size_t>(end - scratch) > raw.size()) throw GiveUp{};
    return {reinterpret_cast<const char*>(scratch), static_cast<std::size_t>(end - scratch)};
  }

  // The index of a record member named by the key at `token`, or -1.
  template <std::size_t N>
  int FindMember(const MemberTable<N>& fields, uint32_t token) const {
    // The key's length when its closing quote touches the next token (as
    // in compact text): known from the token positions alone, so the
    // lookup need not wait for Raw's search of the closing quote.
    const uint8_t* open = At(token);
    const std::size_t guess = static_cast<std::size_t>(Next(token) - open) - 2;
    int i = fields.FindInPadded({reinterpret_cast<const char*>(open + 1), guess});
    const std::string_view raw = Raw(token);
    if (raw.size() != guess) [[unlikely]]
      i = fields.FindInPadded(raw);
    // No member name has an escape, so a raw match is a match; a key that
    // does not match may still name a member once unescaped.
    if (i >= 0 || !HasEscape(raw)) return i;
    return fields.Find(Unescape(raw));
  }

  // Where the token after `token` starts (the text's end after the last).
  const uint8_t* Next(uint32_t token) const {
    return base_ + (token + 1 < count_ ? positions_[token + 1] : size_);
  }

  // Bytes from `from` up to the token after `token` must be whitespace.
  void CheckGap(const uint8_t* from, uint32_t token) const {
    if (!json_tokens::OnlyWhitespace(from, Next(token))) throw GiveUp{};
  }

 private:
  simdjson::dom::parser parser_;
  const uint8_t* base_ = nullptr;  // the text, in place or in bytes_
  std::vector<uint8_t> bytes_;     // the padded copy; only grows
  mutable std::vector<uint8_t> scratch_;
  std::size_t size_ = 0;
  const uint32_t* positions_ = nullptr;
  uint32_t count_ = 0;
  mutable uint32_t valueEnd_ = 0;
};

static_assert(simdjson::SIMDJSON_PADDING >= MemberTable<1>::kPaddedRead);
static_assert(simdjson::SIMDJSON_PADDING >= 32);  // HasEscape's and ReadLiteral's reads

// ---- scalars: the records reader's kinds and ranges --------------------------

// A JSON number token: an integer that fits int64, or a double; anything
// else (out of range, malformed) gives up. "-0" is the integer 0, as the
// records reader (simdjson's full parse) reads it; "-0.0" stays the double.
struct Number {
  bool isInteger;
  int64_t integer;
  double real;
};

// Powers of ten that a double holds exactly.
constexpr std::array<double, 23> kExactPowersOfTen = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                      1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                                      1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

Number ReadNumber(const Tokens& t, uint32_t token) {
  const char* start = reinterpret_cast<const char*>(t.At(token));
  const char* p = start;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  const bool negative = *p == '-';
  p += negative;
  if (!digit(*p)) throw GiveUp{};
  // Every digit, the fraction's too, goes into one decimal mantissa; it is
  // exact while there are at most 19 of them.
  uint64_t mantissa = 0;
  const char* digits = p;
  if (*p == '0') ++p;
  else
    while (digit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
  const std::ptrdiff_t wholeDigits = p - digits;
  std::ptrdiff_t fractionDigits = 0;
  bool integer = true;
  if (*p == '.') {
    ++p;
    if (!digit(*p)) throw GiveUp{};
    const char* fraction = p;
    while (digit(*p)) mantissa = mantissa * 10 + static_cast<uint64_t>(*p++ - '0');
    fractionDigits = p - fraction;
    integer = false;
  }
  int64_t exponent = 0;
  if (*p == 'e' || *p == 'E') {
    ++p;
    const bool negativeExponent = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    if (!digit(*p)) throw GiveUp{};
    while (digit(*p)) {
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');  // beyond that only from_chars decides
      ++p;
    }
    if (negativeExponent) exponent = -exponent;
    integer = false;
  }
  // Only whitespace may follow up to the next token (a scalar runs on to
  // the next structural character or whitespace).
  t.CheckGap(reinterpret_cast<const uint8_t*>(p), token);
  Number n{integer, 0, 0.0};
  if (integer) {
    // Up to 18 digits cannot overflow the accumulated magnitude.
    if (wholeDigits > 18) throw GiveUp{};
    n.integer = negative ? -static_cast<int64_t>(mantissa) : static_cast<int64_t>(mantissa);
    return n;
  }
  // A mantissa below 2^53 and a power of ten up to 1e22 are both exact
  // doubles, so one multiplication or division rounds correctly: the same
  // double a full conversion gives. Anything else goes to from_chars.
  const int64_t power = exponent - fractionDigits;
  if (wholeDigits + fractionDigits <= 19 && mantissa <= (uint64_t{1} << 53) && power >= -22 && power <= 22) {
    const double m = static_cast<double>(mantissa);
    const double value = power < 0 ? m / kExactPowersOfTen[static_cast<std::size_t>(-power)]
                                   : m * kExactPowersOfTen[static_cast<std::size_t>(power)];
    n.real = negative ? -value : value;
    return n;
  }
  const auto [end, error] = std::from_chars(start, p, n.real);
  if (error != std::errc() || end != p || !std::isfinite(n.real)) throw GiveUp{};
  return n;
}

// true, false or null, exactly; 'n' for null, 't'/'f' for the booleans.
// Compared as whole words (at least five bytes are readable, see Load).
char ReadLiteral(const Tokens& t, uint32_t token) {
  const uint8_t* at = t.At(token);
  std::size_t length = 0;
  const char c = json_tokens::Literal(at, length);
  if (c == 0) throw GiveUp{};
  t.CheckGap(at + length, token);
  return c;
}

bool IsNull(const Tokens& t, uint32_t v) { return t.Char(v) == 'n' && ReadLiteral(t, v) == 'n'; }

void Read(const Tokens& t, uint32_t v, int32_t& out) {
  // Most are small non-negative integers written plainly: read them here.
  {
    const uint8_t* p = t.At(v);
    const uint8_t* const start = p;
    uint32_t value = 0;
    while (*p >= '0' && *p <= '9' && p - start < 9) value = value * 10 + (*p++ - '0');
    if (p > start && (*start != '0' || p - start == 1) && p == t.Next(v)) {
      out = static_cast<int32_t>(value);
      return;
    }
  }
  const char c = t.Char(v);
  if (c == 'n') {
    ReadLiteral(t, v);  // keeps the default
    return;
  }
  if (c != '-' && (c < '0' || c > '9')) throw GiveUp{};
  const Number n = ReadNumber(t, v);
  if (n.isInteger) {
    if (!std::in_range<int32_t>(n.integer)) throw GiveUp{};
    out = static_cast<int32_t>(n.integer);
    return;
  }
  // Whole numbers written with a fraction or exponent ("3.0", "1e3").
  const double d = n.real;
  if (std::trunc(d) != d || d < -2147483648.0 || d >= 2147483648.0) throw GiveUp{};
  out = static_cast<int32_t>(d);
}

void Read(const Tokens& t, uint32_t v, bool& out) {
  switch (ReadLiteral(t, v)) {
    case 't': out = true; return;
    case 'f': out = false; return;
    default: return;  // null keeps the default
  }
}

void Read(const Tokens& t, uint32_t v, std::optional<std::string>& out) {
  if (t.Char(v) == '"') out.emplace(t.String(v));
  else if (IsNull(t, v)) out.reset();
  else throw GiveUp{};
}

// ---- JSON values and property maps ----------------------------------------------

uint32_t FillJson(const Tokens& t, uint32_t v, std::size_t depth, Json& out);

// Appends `key: value` to an object's members, or, for a key seen before,
// replaces that member's value where it stands: the members come out in
// first-seen order with each key's last value, as the records reader keeps
// them. Small objects are checked by scanning their members; large ones get
// an index of the member names' positions.
class DistinctMembers {
 public:
  DistinctMembers(Json::object_t::Container& members, std::size_t expected) : members_(members) {
    members_.reserve(expected);
  }

  // The value slot for `key`: a new member's, or the earlier one's, reset.
  Json& Slot(std::string_view key) {
    if (members_.size() < kScanLimit) {
      for (auto& member : members_)
        if (member.first == key) return Reset(member.second);
    } else {
      if (index_.empty())
        for (std::size_t i = 0; i < members_.size(); ++i) index_.emplace(members_[i].first, i);
      auto found = index_.find(std::string(key));
      if (found != index_.end()) return Reset(members_[found->second].second);
      index_.emplace(std::string(key), members_.size());
    }
    return members_.emplace_back(std::string(key), nullptr).second;
  }

 private:
  static Json& Reset(Json& value) {
    value = nullptr;
    return value;
  }
  static constexpr std::size_t kScanLimit = 16;
  Json::object_t::Container& members_;
  std::unordered_map<std::string, std::size_t> index_;
};

// Reads an object's members into `members`; returns the index past it.
// `end`, when known, is where the object ends: a member takes at least four
// tokens (key, colon, value, separator), which bounds how many to reserve.
uint32_t ReadMembers(const Tokens& t, uint32_t v, Json::object_t::Container& members, std::size_t depth,
                     uint32_t end = 0) {
  t.Expect(v, '{');
  constexpr std::size_t kMostReserved = 64;
  DistinctMembers distinct(members, end > v ? std::min<std::size_t>((end - v) / 4, kMostReserved) : 0);
  uint32_t token = v + 1;
  if (token < t.Count() && t.Char(token) == '}') return token + 1;
  for (;;) {
    // The slot (with its name copied) is taken before the value is read:
    // reading it may reuse the key's scratch space.
    Json& slot = distinct.Slot(t.String(token));
    t.Expect(token + 1, ':');
    token = FillJson(t, token + 2, depth + 1, slot);
    t.Expect(token, token < t.Count() && t.Char(token) == ',' ? ',' : '}');
    if (t.Char(token) == '}') return token + 1;
    ++token;
  }
}

// Reads the value at `v` into `out`; returns the index past it.
uint32_t FillJson(const Tokens& t, uint32_t v, std::size_t depth, Json& out) {
  if (depth > kMaxValueDepth || v >= t.Count()) throw GiveUp{};
  switch (t.Char(v)) {
    case '[': {
      out = Json::array();
      auto& elements = out.get_ref<Json::array_t&>();
      uint32_t token = v + 1;
      if (token < t.Count() && t.Char(token) == ']') return token + 1;
      for (;;) {
        token = FillJson(t, token, depth + 1, elements.emplace_back());
        t.Expect(token, token < t.Count() && t.Char(token) == ',' ? ',' : ']');
        if (t.Char(token) == ']') return token + 1;
        ++token;
      }
    }
    case '{': {
      out = Json::object();
      return ReadMembers(t, v, static_cast<Json::object_t::Container&>(out.get_ref<Json::object_t&>()), depth);
    }
    case '"': out = std::string(t.String(v)); return v + 1;
    case 't':
    case 'f':
    case 'n': {
      const char c = ReadLiteral(t, v);
      if (c == 'n') out = nullptr;
      else out = c == 't';
      return v + 1;
    }
    default: {
      const Number n = ReadNumber(t, v);
      if (n.isInteger) out = n.integer;
      else out = n.real;
      return v + 1;
    }
  }
}

void Read(const Tokens& t, uint32_t v, PropertyMap& out, std::size_t depth) {
  if (IsNull(t, v)) return;  // keeps the default (empty)
  if (t.Char(v) != '{') throw GiveUp{};
  // `out` is a new object's empty map.
  ReadMembers(t, v, static_cast<PropertyMap::Container&>(out), depth, t.ValueEnd());
}

// ---- records ----------------------------------------------------------------------

// Reads a record (an object, or null for a record left at its defaults) in
// two steps and returns the index past it. First its members' value
// positions are collected into one slot per known name, without a branch on
// a member's name (containers are stepped over by counting, the one branch
// a shuffled record mispredicts); then the slots are read in declaration
// order, so the branches that read the values meet the members in the same
// order on every object. Members the record lacks are checked and
// dropped. A repeated member makes the fast path give up: the records reader
// checks every occurrence, so it decides.
template <std::size_t N, class Fn>
uint32_t ReadRecord(const Tokens& t, uint32_t v, const MemberTable<N>& fields, Fn&& member,
                    std::size_t depth = 0) {
  if (v >= t.Count()) throw GiveUp{};
  if (IsNull(t, v)) return v + 1;
  t.Expect(v, '{');
  std::array<uint32_t, N + 1> slots;  // the last one takes the names the record lacks
  std::array<uint32_t, N + 1> ends;
  uint32_t present = 0, repeated = 0;
  uint32_t token = v + 1;
  if (token < t.Count() && t.Char(token) == '}') return token + 1;
  for (;;) {
    const int i = t.FindMember(fields, token);
    t.Expect(token + 1, ':');
    const uint32_t value = token + 2;
    if (value >= t.Count()) throw GiveUp{};
    const uint32_t bit = i < 0 ? 0u : 1u << (i & 31);
    repeated |= present & bit;
    present |= bit;
    slots[i < 0 ? N : static_cast<std::size_t>(i)] = value;
    if (i < 0) {
      Json unused;  // checked as the parser would, then dropped
      token = FillJson(t, value, depth + 1, unused);
    } else {
      token = t.After(value);
    }
    ends[i < 0 ? N : static_cast<std::size_t>(i)] = token;
    if (token >= t.Count()) throw GiveUp{};
    const char separator = t.Char(token);
    if (separator == '}') break;
    if (separator != ',') throw GiveUp{};
    ++token;
  }
  if (repeated != 0) throw GiveUp{};
  for (std::size_t i = 0; i < N; ++i)
    if (present & (1u << i)) {
      t.ValueEnd(ends[i]);
      member(static_cast<int>(i), slots[i]);
    }
  t.ValueEnd(0);
  return token + 1;
}

// An array of records; absent (null) stays absent.
template <class T, class Fn>
uint32_t ReadList(const Tokens& t, uint32_t v, std::optional<std::vector<T>>& out, std::size_t depth,
                  Fn&& readElement) {
  if (IsNull(t, v)) {
    out.reset();
    return v + 1;
  }
  t.Expect(v, '[');
  // Where the list ends, when its record knew; else the document's end, so
  // a list read in document order (the top-level ones) reserves somewhat
  // more than it needs.
  const uint32_t end = t.ValueEnd() > v ? t.ValueEnd() : t.Count();
  std::vector<T> list;
  uint32_t token = v + 1;
  if (token < t.Count() && t.Char(token) == ']') {
    out = std::move(list);
    return token + 1;
  }
  for (;;) {
    token = readElement(t, token, list, depth + 1);
    // Reserve for elements of the size seen so far up to the end: after the
    // first element at most kFirstGuess (the end may be the document's),
    // then after kFirstGuess elements for all of them, with some slack.
    constexpr std::size_t kFirstGuess = 64;
    if ((list.size() == 1 || list.size() == kFirstGuess) && token > v + 1) {
      const std::size_t estimate =
          static_cast<std::size_t>(uint64_t{end - v} * list.size() / (token - (v + 1))) + 1;
      list.reserve(list.size() == 1 ? std::min(estimate, kFirstGuess) : estimate + estimate / 8);
    }
    if (token >= t.Count()) throw GiveUp{};
    const char separator = t.Char(token);
    if (separator == ']') break;
    if (separator != ',') throw GiveUp{};
    ++token;
  }
  out = std::move(list);
  return token + 1;
}

template <class T>
std::vector<T> TakeList(std::optional<std::vector<T>>& list) {
  return list ? std::move(*list) : std::vector<T>{};
}

uint32_t ReadGachaContent(const Tokens& t, uint32_t v, std::vector<OrvexGachaContent>& out, std::size_t /*depth*/) {
  enum { kId, kType, kAmount, kWeight, kPosition, kImageUrl };
  static const MemberTable<6> fields({"id", "type", "amount", "weight", "position", "imageUrl"});
  OrvexGachaContent& c = out.emplace_back();
  const uint32_t end = ReadRecord(t, v, fields, [&](int i, uint32_t value) {
    switch (i) {
      case kId: Read(t, value, c.id); break;
      case kType: Read(t, value, c.type); break;
      case kAmount: Read(t, value, c.amount); break;
      case kWeight: Read(t, value, c.weight); break;
      case kPosition: Read(t, value, c.position); break;
      case kImageUrl: Read(t, value, c.imageUrl); break;
    }
  });
  return end;
}

uint32_t ReadCurrency(const Tokens& t, uint32_t v, std::vector<Currency>& out, std::size_t /*depth*/) {
  enum { kId, kName, kInitialValue, kType, kImageUrl, kDisplayName, kDisplayDescription, kLimit };
  static const MemberTable<8> fields(
      {"id", "name", "initialValue", "type", "imageUrl", "displayName", "displayDescription", "limit"});
  int32_t id = 0, initialValue = 0, type = 0, limit = 0;
  std::optional<std::string> name, imageUrl, displayName, displayDescription;
  const uint32_t end = ReadRecord(t, v, fields, [&](int i, uint32_t value) {
    switch (i) {
      case kId: Read(t, value, id); break;
      case kName: Read(t, value, name); break;
      case kInitialValue: Read(t, value, initialValue); break;
      case kType: Read(t, value, type); break;
      case kImageUrl: Read(t, value, imageUrl); break;
      case kDisplayName: Read(t, value, displayName); break;
      case kDisplayDescription: Read(t, value, displayDescription); break;
      case kLimit: Read(t, value, limit); break;
    }
  });
  out.emplace_back(id, std::move(name), type, std::move(imageUrl), std::move(displayName),
                   std::move(displayDescription), limit);
  return end;
}

}  // namespace

// Builds catalogue objects in place: reading a record's members straight
// into the object saves moving each of them from a local through the
// constructor's parameters (the objects' friend; see item.h).
struct CatalogueBuilder {
  static uint32_t ReadItem(const Tokens& t, uint32_t v, std::vector<Item>& out, std::size_t depth);
  static uint32_t ReadBundle(const Tokens& t, uint32_t v, std::vector<Bundle>& out, std::size_t depth);
  static uint32_t ReadImageEntry(const Tokens& t, uint32_t v, std::vector<ImageEntry>& out, std::size_t depth);
  static uint32_t ReadEntry(const Tokens& t, uint32_t v, std::vector<Entry>& out, std::size_t depth);
  static uint32_t ReadTab(const Tokens& t, uint32_t v, std::vector<Tab>& out, std::size_t depth);
};

uint32_t CatalogueBuilder::ReadItem(const Tokens& t, uint32_t v, std::vector<Item>& out, std::size_t depth) {
  enum {
    kId, kName, kInitialValue, kType, kReportingName, kImageUrl, kDisplayName, kDisplayDescription,
    kIsGacha, kContent, kProperties, kLimit, kIsUnique, kAllowDuplicates, kShouldReroll,
    kDuplicateReward
  };
  static const MemberTable<16> fields({"id", "name", "initialValue", "type", "reportingName", "imageUrl",
                                  "displayName", "displayDescription", "isGacha", "content",
                                  "properties", "limit", "isUnique", "allowDuplicates",
                                  "shouldReroll", "duplicateReward"});
  Item& item = out.emplace_back(CatalogueBuildKey{});
  int32_t initialValue = 0;
  bool allowDuplicates = false, shouldReroll = false;
  return ReadRecord(t, v, fields, [&](int i, uint32_t value) {
    switch (i) {
      case kId: Read(t, value, item.id); break;
      case kName: Read(t, value, item.name); break;
      case kInitialValue: Read(t, value, initialValue); break;  // checked, not kept
      case kType: Read(t, value, item.type); break;
      case kReportingName: Read(t, value, item.reportingName); break;
      case kImageUrl: Read(t, value, item.ImageUrl); break;
      case kDisplayName: Read(t, value, item.displayName); break;
      case kDisplayDescription: Read(t, value, item.displayDescription); break;
      case kIsGacha: Read(t, value, item.isGacha); break;
      case kContent: {
        std::optional<std::vector<OrvexGachaContent>> content;
        ReadList(t, value, content, depth + 1, ReadGachaContent);
        if (content) {
          item.entities.reserve(content->size());
          for (auto& c : *content)
            item.entities.emplace_back(c.id, std::move(c.type), c.amount, c.weight, c.position,
                                       std::move(c.imageUrl));
        }
        break;
      }
      case kProperties: Read(t, value, item.properties, depth + 1); break;
      case kLimit: Read(t, value, item.limit); break;
      case kIsUnique: Read(t, value, item.isUnique); break;
      case kAllowDuplicates: Read(t, value, allowDuplicates); break;
      case kShouldReroll: Read(t, value, shouldReroll); break;
      case kDuplicateReward:
        // Checked as the records reader does, then dropped: the client does not use it.
        if (!IsNull(t, value)) {
          std::vector<OrvexGachaContent> reward;
          ReadGachaContent(t, value, reward, depth + 1);
        }
        break;
    }
  });
}

namespace {

uint32_t ReadBundlePrice(const Tokens& t, uint32_t v, std::vector<BundlePrice>& out, std::size_t /*depth*/) {
  enum { kCurrencyId, kValue };
  static const MemberTable<2> fields({"currencyId", "value"});
  int32_t currencyId = 0, amount = 0;
  const uint32_t end = ReadRecord(t, v, fields, [&](int i, uint32_t value) {
    if (i == kCurrencyId) Read(t, value, currencyId);
    else Read(t, value, amount);
  });
  out.emplace_back(currencyId, amount);
  return end;
}

uint32_t ReadBundleEntity(const Tokens& t, uint32_t v, std::vector<BundleEntity>& out, std::size_t /*depth*/) {
  enum { kId, kType, kAmount };
  static const MemberTable<3> fields({"id", "type", "amount"});
  int32_t id = 0, amount = 0;
  std::optional<std::string> type;
  const uint32_t end = ReadRecord(t, v, fields, [&](int i, uint32_t value) {
    switch (i) {
      case kId: Read(t, value, id); break;
      case kType: Read(t, value, type); break;
      case kAmount: Read(t, value, amount); break;
    }
  });
  out.emplace_back(id, std::move(type), amount);
  return end;
}

}  // namespace

uint32_t CatalogueBuilder::ReadBundle(const Tokens& t, uint32_t v, std::vector<Bundle>& out, std::size_t depth) {
  enum { kId, kName, kPrices, kItems, kImageUrl, kDisplayName, kDisplayDescription, kProperties };
  static const MemberTable<8> fields(
      {"id", "name", "prices", "items", "imageUrl", "displayName", "displayDescription", "properties"});
  Bundle& bundle = out.emplace_back(CatalogueBuildKey{});
  return ReadRecord(t, v, fields, [&](int i, uint32_t value) {
    switch (i) {
      case kId: Read(t, value, bundle.id); break;
      case kName: Read(t, value, bundle.name); break;
      case kPrices: {
        std::optional<std::vector<BundlePrice>> prices;
        ReadList(t, value, prices, depth + 1, ReadBundlePrice);
        bundle.prices = TakeList(prices);
        break;
      }
      case kItems: {
        std::optional<std::vector<BundleEntity>> entities;
        ReadList(t, value, entities, depth + 1, ReadBundleEntity);
        bundle.entities = TakeList(entities);
        break;
      }
      case kImageUrl: Read(t, value, bundle.imageURL); break;
      case kDisplayName: Read(t, value, bundle.displayName); break;
      case kDisplayDescription: Read(t, value, bundle.displayDescription); break;
      case kProperties: Read(t, value, bundle.properties, depth + 1); break;
    }
  });
}

uint32_t CatalogueBuilder::ReadImageEntry(const Tokens& t, uint32_t v, std::vector<ImageEntry>& out,
                                          std::size_t /*depth*/) {
  enum { kName, kImageUrl };
  static const MemberTable<2> fields({"name", "imageUrl"});
  ImageEntry& entry = out.emplace_back(CatalogueBuildKey{});
  return ReadRecord(t, v, fields, [&](int i, uint32_t value) {
    if (i == kName) Read(t, value, entry.name);
    else Read(t, value, entry.imageUrl);
  });
}

uint32_t CatalogueBuilder::ReadEntry(const Tokens& t, uint32_t v, std::vector<Entry>& out, std::size_t depth) {
  enum { kId, kType, kLabel, kPosition, kImageEntries, kProperties };
  static const MemberTable<6> fields({"id", "type", "label", "position", "imageEntries", "properties"});
  Entry& entry = out.emplace_back(CatalogueBuildKey{});
  return ReadRecord(t, v, fields, [&](int i, uint32_t value) {
    switch (i) {
      case kId: Read(t, value, entry.id); break;
      case kType: {
        std::optional<std::string> type;
        Read(t, value, type);
        entry.type = GameDataTypeFromString(type);
        break;
      }
      case kLabel: Read(t, value, entry.label); break;
      case kPosition: Read(t, value, entry.position); break;
      case kImageEntries: {
        std::optional<std::vector<ImageEntry>> images;
        ReadList(t, value, images, depth + 1, ReadImageEntry);
        entry.imageEntries = TakeList(images);
        break;
      }
      case kProperties: Read(t, value, entry.properties, depth + 1); break;
    }
  });
}

uint32_t CatalogueBuilder::ReadTab(const Tokens& t, uint32_t v, std::vector<Tab>& out, std::size_t depth) {
  enum { kName, kImageEntries, kEntries, kProperties };
  static const MemberTable<4> fields({"name", "imageEntries", "entries", "properties"});
  Tab& tab = out.emplace_back(CatalogueBuildKey{});
  return ReadRecord(t, v, fields, [&](int i, uint32_t value) {
    switch (i) {
      case kName: Read(t, value, tab.name); break;
      case kImageEntries: {
        std::optional<std::vector<ImageEntry>> images;
        ReadList(t, value, images, depth + 1, ReadImageEntry);
        tab.imageEntries = TakeList(images);
        break;
      }
      case kEntries: {
        std::optional<std::vector<Entry>> entries;
        ReadList(t, value, entries, depth + 1, ReadEntry);
        tab.entries = TakeList(entries);
        break;
      }
      case kProperties: Read(t, value, tab.properties, depth + 1); break;
    }
  });
}

std::optional<CatalogueReader::Document> CatalogueReader::TryRead(std::string_view text) {
  return Read(text, 0);
}

std::optional<CatalogueReader::Document> CatalogueReader::TryRead(const std::string& text) {
  return Read(text, text.capacity() - text.size());
}

std::optional<CatalogueReader::Document> CatalogueReader::Read(std::string_view text, std::size_t readable) {
  // One token stream per thread, reused: its buffers grow to the largest catalogue.
  thread_local Tokens tokens;
  if (!tokens.Load(text, readable)) return std::nullopt;
  const Tokens& t = tokens;
  Document document;
  try {
    if (t.Char(0) == 'n') {
      ReadLiteral(t, 0);
      if (t.Count() != 1) return std::nullopt;
      document.isNull = true;
      return document;
    }
    if (t.Char(0) != '{') return std::nullopt;
    enum { kCurrencies, kItems, kBundles, kShop };
    static const MemberTable<4> fields({"currencies", "items", "bundles", "shop"});
    std::optional<std::vector<Currency>> currencies;
    std::optional<std::vector<Item>> items;
    std::optional<std::vector<Bundle>> bundles;
    std::optional<std::vector<Tab>> tabs;
    // The top level is read in document order: its few members are the big
    // lists, which the two-step record reading would first have to step over.
    uint32_t token = 1, present = 0;
    if (token < t.Count() && t.Char(token) == '}') ++token;
    else
      for (;;) {
        const int i = t.FindMember(fields, token);
        t.Expect(token + 1, ':');
        const uint32_t value = token + 2;
        if (value >= t.Count()) return std::nullopt;
        if (i >= 0 && (present & (1u << i))) return std::nullopt;  // repeated: the records reader decides
        if (i >= 0) present |= 1u << i;
        t.ValueEnd(0);
        switch (i) {
          case kCurrencies: token = ReadList(t, value, currencies, 1, ReadCurrency); break;
          case kItems: token = ReadList(t, value, items, 1, CatalogueBuilder::ReadItem); break;
          case kBundles: token = ReadList(t, value, bundles, 1, CatalogueBuilder::ReadBundle); break;
          case kShop: token = ReadList(t, value, tabs, 1, CatalogueBuilder::ReadTab); break;
          default: {
            Json unused;  // checked as the parser would, then dropped
            token = FillJson(t, value, 1, unused);
          }
        }
        if (token >= t.Count()) return std::nullopt;
        if (t.Char(token) == '}') {
          ++token;
          break;
        }
        if (t.Char(token) != ',') return std::nullopt;
        ++token;
      }
    const uint32_t end = token;
    if (end != t.Count()) return std::nullopt;  // text after the document
    document.currencies = TakeList(currencies);
    document.items = TakeList(items);
    document.bundles = TakeList(bundles);
    document.tabs = TakeList(tabs);
  } catch (const GiveUp&) {
    return std::nullopt;
  }
  return document;
}

}  // namespace orvex
