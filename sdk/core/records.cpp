// The record reader and writer: simdjson's DOM parse, walked into the member
// tables of records.h, and a compact text writer.
//
// The whole text is parsed (and so validated) before any field is touched, so
// malformed text anywhere, even inside members the record skips, fails the
// read. Nesting is limited to kMaxDepth levels on both sides, which keeps the
// recursive walk far from the stack's end.

#include "sdk/core/records.h"

#include <array>
#include <type_traits>
#include <new>
#include <simdjson.h>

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

// A parser per thread: its buffers are reused across reads. A read started
// from inside another read's callback on the same thread gets its own parser,
// because the outer DOM still points into the first one's buffers.
struct ThreadParser {
  simdjson::dom::parser parser;
  bool busy = false;
};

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

/// One JSON value being read, with the way to it for error messages.
class Reader {
 public:
  element value;
  const Reader* parent = nullptr;
  std::string_view key;      // when the value is an object member
  std::size_t index = 0;     // when the value is an array element
  bool isElement = false;
  std::size_t depth = 0;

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

RecordInfo::RecordInfo(std::string_view typeNameIn, std::vector<MemberInfo> membersIn)
    : typeName(typeNameIn), members(std::move(membersIn)) {
  if (members.size() >= std::numeric_limits<uint16_t>::max())
    throw std::length_error("record " + std::string(typeName) + " has too many members");
  std::size_t size = 4;
  while (size < 2 * members.size()) size *= 2;
  slots_.assign(size, 0);
  mask_ = size - 1;
  for (std::size_t i = 0; i < members.size(); ++i) {
    std::size_t slot = HashName(members[i].name) & mask_;
    bool duplicate = false;
    while (slots_[slot] != 0) {
      if (members[slots_[slot] - 1].name == members[i].name) { duplicate = true; break; }
      slot = (slot + 1) & mask_;
    }
    if (!duplicate) slots_[slot] = static_cast<uint16_t>(i + 1);  // the first of equal names wins
  }
}

int RecordInfo::Find(std::string_view name, std::size_t hint) const {
  if (hint < members.size() && SameName(members[hint].name, name)) return static_cast<int>(hint);
  std::size_t slot = HashName(name) & mask_;
  while (uint16_t entry = slots_[slot]) {
    if (SameName(members[entry - 1].name, name)) return entry - 1;
    slot = (slot + 1) & mask_;
  }
  return -1;
}

// ---- reading --------------------------------------------------------------------

void Fail(Reader& r, const std::string& what) { throw JsonError("JSON value at " + r.Path() + ": " + what); }

namespace {

[[noreturn]] void WrongKind(Reader& r, std::string_view expected) {
  Fail(r, "expected " + std::string(expected) + ", found " + std::string(KindName(r.value)));
}

template <class I>
I ReadInteger(Reader& r, std::string_view kind) {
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

bool ReadNull(Reader& r) { return r.value.is_null(); }

void ReadValue(Reader& r, bool& out) {
  if (r.value.type() != element_type::BOOL) WrongKind(r, "a bool");
  out = bool(r.value);
}

void ReadValue(Reader& r, int32_t& out) { out = ReadInteger<int32_t>(r, "a 32-bit integer"); }
void ReadValue(Reader& r, int64_t& out) { out = ReadInteger<int64_t>(r, "a 64-bit integer"); }
void ReadValue(Reader& r, uint32_t& out) { out = ReadInteger<uint32_t>(r, "an unsigned 32-bit integer"); }

void ReadValue(Reader& r, double& out) {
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
  // Everything below FLT_MAX plus half an ulp rounds to a finite float.
  static const double kLimit = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  if (!(std::fabs(d) < kLimit)) Fail(r, NumberText(r.value) + " is out of range for a 32-bit float");
  out = static_cast<float>(d);
}

void ReadValue(Reader& r, std::string& out) {
  if (r.value.type() != element_type::STRING) WrongKind(r, "a string");
  out.assign(std::string_view(r.value));
}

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
  FillJson(r, r.value, r.depth, out);
}

void ReadJsonMap(Reader& r, OrderedMap<nlohmann::ordered_json>& out) {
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
  if (r.value.type() != element_type::ARRAY) return 0;
  return simdjson::dom::array(r.value).size();
}

std::size_t ObjectLength(Reader& r) {
  if (r.value.type() != element_type::OBJECT) return 0;
  return simdjson::dom::object(r.value).size();
}

void ReadArray(Reader& r, const std::function<void(Reader&)>& element) {
  if (r.value.type() != element_type::ARRAY) WrongKind(r, "an array");
  std::size_t index = 0;
  for (auto e : simdjson::dom::array(r.value)) {
    Reader child = r.Element(index++, e);
    element(child);
  }
}

void ReadMap(Reader& r, const std::function<void(std::string_view key, Reader&)>& member) {
  if (r.value.type() != element_type::OBJECT) WrongKind(r, "an object");
  ForEachDistinct(simdjson::dom::object(r.value), [&](std::string_view key, element value) {
    Reader child = r.Child(key, value);
    member(key, child);
  });
}

void ReadRecord(Reader& r, const RecordInfo& info, void* record) {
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

void ParseText(std::string_view text, const std::function<void(Reader&)>& read) {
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

  Configure(*parser);
  auto parsed = parser->parse(text.data(), text.size(), true);
  if (parsed.error()) throw JsonError("malformed JSON text: " + std::string(ErrorText(parsed.error())));
  Reader root;
  root.value = parsed.value_unsafe();
  read(root);
}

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
