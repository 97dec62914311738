#pragma once
// Records: plain structs whose public fields carry JSON member names exactly.
// A record declares its members once, and the same table drives reading and
// writing:
//
//   struct ItemPrice {
//     int32_t currencyId = 0;
//     std::optional<std::string> label;
//     orvex::OrderedMap<nlohmann::ordered_json> properties;
//     ORVEX_RECORD(ItemPrice, currencyId, label, properties)
//   };
//
// or, when a JSON member name differs from the field or a member needs a
// custom reader, with an explicit table:
//
//   static const orvex::records::RecordInfo& RecordInfo() {
//     static const auto info = orvex::records::MakeRecord<T>("T",
//         orvex::records::Member<&T::field>("jsonName"), ...);
//     return info;
//   }
//
// Reading (JsonHelper::getObjectFromJson<T>) fills the fields whose names
// appear in the text, in any order; unknown members are ignored; absent
// members keep their defaults; JSON null gives an absent value (optional
// reset, pointer null; a non-optional field keeps its default). Writing emits
// every member in declaration order, absent values as null.
//
// Reading is strict: malformed text anywhere (even inside skipped members), a
// member of the wrong JSON type, a number out of range for its field (3e9
// into int32_t, -1 into uint32_t, 1.5 into any integer; 3.0 is accepted) and
// nesting deeper than 256 levels are a JsonError whose message names the
// member ("JSON value at $.items[3].id: ..."). A key given twice: a record
// member and a map entry take the last value. Writing gives compact text;
// floats in the shortest form that reads back equal, non-finite ones as null;
// strings escaped, bytes that are not UTF-8 written as U+FFFD.
//
// Supported field types: bool, int32_t, int64_t, uint32_t, float, double,
// std::string, enumerations declared with ORVEX_ENUM (by member name, or by
// number when the JSON holds a number), nlohmann::ordered_json (a value as
// parsed), other records, std::optional<X>, std::shared_ptr<X>,
// std::vector<X>, and string-keyed maps (std::map, nlohmann::ordered_map,
// orvex::OrderedMap) of any of these.
//
// Texts are read on a token path (simdjson's first stage, then a typed walk
// that reads nested records' members in declaration order, so key order
// costs nothing) and, whenever that path is unsure, again on simdjson's DOM
// parse, which decides and words every error (see records.cpp).
//
// simdjson stays inside records.cpp: this header only declares type-erased
// member tables and the small set of primitive readers/writers.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>  // std::in_range
#include <vector>

#include <nlohmann/json.hpp>

namespace orvex {

/// A reader or writer failure: malformed text, a member of the wrong type, a
/// number out of range for its field, nesting too deep.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Insertion-ordered string-keyed map: nlohmann::ordered_map plus the copy
/// assignment it lacks (its entries hold const keys), so records holding one
/// stay copy-assignable. Lookups scan in order.
template <class V>
struct OrderedMap : nlohmann::ordered_map<std::string, V> {
  using Base = nlohmann::ordered_map<std::string, V>;
  using Base::Base;
  OrderedMap() = default;
  OrderedMap(const OrderedMap&) = default;
  OrderedMap(OrderedMap&&) noexcept = default;
  OrderedMap& operator=(const OrderedMap& other) {
    if (this != &other) {
      OrderedMap copy(other);
      static_cast<typename Base::Container&>(*this).swap(copy);
    }
    return *this;
  }
  OrderedMap& operator=(OrderedMap&&) noexcept = default;
};

namespace records {

class Reader;  // one JSON value being read (defined in records.cpp)
class Writer;  // compact JSON text being written (defined in records.cpp)

/// One member of a record: its JSON name and the functions that read the
/// member's value into a record and write it out of one.
struct MemberInfo {
  std::string_view name;
  void (*read)(Reader&, void* record);
  void (*write)(Writer&, const void* record);
  /// For a field of a plain scalar type (ScalarKind), the kind and the
  /// field's offset in the record: the token path then reads the value in
  /// place without calling `read`. 0 for every other field (and for fields
  /// reached through a base, see InheritedMember).
  uint8_t scalar = 0;
  uint32_t offset = 0;
};

/// The field types MemberInfo::scalar names.
enum ScalarKind : uint8_t {
  kNotScalar = 0,
  kScalarBool,
  kScalarInt32,
  kScalarInt64,
  kScalarUint32,
  kScalarFloat,
  kScalarDouble,
  kScalarString,
  kScalarOptionalString,
};

/// The member table of one record type. Built once (usually in a function-
/// local static) and read-only afterwards, so it may be shared across threads.
struct RecordInfo {
  std::string_view typeName;
  std::vector<MemberInfo> members;

  /// Builds the table and its name index. Member names must be unique.
  RecordInfo(std::string_view typeName, std::vector<MemberInfo> members);

  /// Index of the member with this JSON name (exact, case-sensitive match), or
  /// -1. `hint` is the index expected next (members usually arrive in
  /// declaration order): a hit on it costs one comparison, any other name one
  /// hash probe.
  int Find(std::string_view name, std::size_t hint) const;

  /// Readable bytes FindPadded needs from its name's start.
  static constexpr std::size_t kPaddedRead = 32;
  /// As Find without a hint, but with no branch on the name's length or
  /// bytes when the table has a perfect hash and no name longer than
  /// kPaddedRead: it reads kPaddedRead bytes from `name.data()` whatever the
  /// name's length (the caller guarantees they are readable), so keys that
  /// arrive in a different order on every object cost no mispredictions.
  int FindPadded(std::string_view name) const;

 private:
  std::vector<uint16_t> slots_;  // open-addressing hash of member names: index + 1, 0 = empty
  std::size_t mask_ = 0;
  // Names zero-padded to kPaddedRead bytes with their lengths, in member
  // order, plus one entry no name matches (for empty slots); empty when
  // FindPadded falls back to Find.
  struct PaddedName {
    uint64_t length;
    uint64_t words[kPaddedRead / 8];
  };
  std::vector<PaddedName> padded_;
  std::size_t paddedWords_ = 0;     // words of padded_ that any name reaches
  std::size_t multipliers_[3] = {};  // the perfect hash's, from its seed
  void BuildPadded();
};

// ---- primitives, implemented in records.cpp --------------------------------
bool ReadNull(Reader& r);  // true (and consumed) when the value is JSON null
void ReadValue(Reader& r, bool& out);
void ReadValue(Reader& r, int32_t& out);
void ReadValue(Reader& r, int64_t& out);
void ReadValue(Reader& r, uint32_t& out);
void ReadValue(Reader& r, float& out);
void ReadValue(Reader& r, double& out);
void ReadValue(Reader& r, std::string& out);
/// As ReadValue, but JSON null leaves `out` as it is (one call instead of
/// ReadNull and ReadValue).
void ReadValueOrKeep(Reader& r, bool& out);
void ReadValueOrKeep(Reader& r, int32_t& out);
void ReadValueOrKeep(Reader& r, int64_t& out);
void ReadValueOrKeep(Reader& r, uint32_t& out);
void ReadValueOrKeep(Reader& r, float& out);
void ReadValueOrKeep(Reader& r, double& out);
void ReadValueOrKeep(Reader& r, std::string& out);
void ReadJson(Reader& r, nlohmann::ordered_json& out);  // any value, as parsed
/// A string-keyed map of JSON values (a property map), read in one pass:
/// each value is built in place in its entry. Same rules as any other map.
void ReadJsonMap(Reader& r, OrderedMap<nlohmann::ordered_json>& out);
/// Either the string or the number form of an enumeration value.
void ReadEnumValue(Reader& r, std::string& name, int64_t& number, bool& isNumber);
/// Number of elements when the value is an array (for reserving), else 0.
std::size_t ArrayLength(Reader& r);
/// Number of members when the value is an object (for reserving), else 0.
std::size_t ObjectLength(Reader& r);
/// Per-element and per-entry callbacks: a plain function and its context
/// (cheaper per call than std::function; the templates below wrap lambdas).
using ElementReader = void (*)(void* context, Reader& element);
using MapMemberReader = void (*)(void* context, std::string_view key, Reader& value);
/// Calls `element` once per element of a JSON array, in order.
void ReadArray(Reader& r, ElementReader element, void* context);
/// Calls `member` once per distinct key of a JSON object, in the order the
/// keys first appear; a key given twice is read with its last value (the
/// callback never sees a key twice). `key` stays valid until ReadMap returns.
void ReadMap(Reader& r, MapMemberReader member, void* context);
template <class F>
void ReadArray(Reader& r, F&& element) {
  using Fn = std::remove_reference_t<F>;
  ReadArray(
      r, [](void* context, Reader& e) { (*static_cast<Fn*>(context))(e); },
      const_cast<void*>(static_cast<const void*>(std::addressof(element))));
}
template <class F>
void ReadMap(Reader& r, F&& member) {
  using Fn = std::remove_reference_t<F>;
  ReadMap(
      r, [](void* context, std::string_view key, Reader& e) { (*static_cast<Fn*>(context))(key, e); },
      const_cast<void*>(static_cast<const void*>(std::addressof(member))));
}
void ReadRecord(Reader& r, const RecordInfo& info, void* record);
/// Fails the read of `r` with a JsonError naming its place and `what`.
[[noreturn]] void Fail(Reader& r, const std::string& what);

void WriteNull(Writer& w);
void WriteValue(Writer& w, bool v);
void WriteValue(Writer& w, int32_t v);
void WriteValue(Writer& w, int64_t v);
void WriteValue(Writer& w, uint32_t v);
void WriteValue(Writer& w, float v);
void WriteValue(Writer& w, double v);
void WriteValue(Writer& w, std::string_view v);
void WriteJson(Writer& w, const nlohmann::ordered_json& v);
void BeginArray(Writer& w);
void EndArray(Writer& w);
void BeginObject(Writer& w);
void Key(Writer& w, std::string_view key);
void EndObject(Writer& w);
void WriteRecord(Writer& w, const RecordInfo& info, const void* record);

/// Parses `text` and calls `read` on its root value. Throws JsonError.
/// `read` may be called twice: once on the token path and, when that gives
/// up part way, again on the DOM path, which must overwrite whatever the
/// first call filled in (every Read<T> does: it replaces or leaves alone
/// each value exactly as a complete read of the same text would). A custom
/// member reader may run twice too; on the token path its Fail gives up
/// instead of throwing, and a JsonError it throws (an embedded text that
/// fails to read) also hands the text to the DOM path.
///
/// `readable`: how many bytes past the text's end belong to its buffer (a
/// string's spare capacity). With enough of them the token path reads the
/// text where it is instead of copying it; their contents do not matter.
void ParseText(std::string_view text, const std::function<void(Reader&)>& read, std::size_t readable = 0);
/// For tests and fuzzers comparing the two paths: whether reads on this
/// thread may take the token path (default true).
void UseTokenPath(bool enabled);
/// Whether the last ParseText on this thread was decided on the token path.
bool LastReadUsedTokenPath();
/// Runs `write` on a fresh writer and returns the text.
std::string WriteText(const std::function<void(Writer&)>& write);

// ---- enumerations ----------------------------------------------------------
template <class E>
struct EnumNames;  // specialised by ORVEX_ENUM: static constexpr entries

/// Member name of an enumeration value ("" when it has no name).
template <class E>
std::string_view EnumToString(E value) {
  for (const auto& [name, v] : EnumNames<E>::entries)
    if (v == value) return name;
  return {};
}
/// Value of a member name, or nullopt.
template <class E>
std::optional<E> EnumFromString(std::string_view text) {
  for (const auto& [name, v] : EnumNames<E>::entries)
    if (name == text) return v;
  return std::nullopt;
}

// ---- type traits -----------------------------------------------------------
template <class T> struct IsOptional : std::false_type {};
template <class T> struct IsOptional<std::optional<T>> : std::true_type {};
template <class T> struct IsSharedPtr : std::false_type {};
template <class T> struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T> struct IsStringMap : std::false_type {};
template <class V, class C, class A> struct IsStringMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V> struct IsStringMap<nlohmann::ordered_map<std::string, V>> : std::true_type {};
template <class V> struct IsStringMap<OrderedMap<V>> : std::true_type {};

template <class T>
concept HasRecordInfo = requires { { T::RecordInfo() } -> std::same_as<const RecordInfo&>; };
template <class T>
concept HasEnumNames = requires { EnumNames<T>::entries; };

// ---- generic read/write ------------------------------------------------------
template <class T> void Read(Reader& r, T& out);
template <class T> void Write(Writer& w, const T& value);

template <class T>
void Read(Reader& r, T& out) {
  if constexpr (IsOptional<T>::value) {
    if (ReadNull(r)) { out.reset(); return; }
    out.emplace();
    Read(r, *out);
  } else if constexpr (IsSharedPtr<T>::value) {
    if (ReadNull(r)) { out.reset(); return; }
    auto value = std::make_shared<typename T::element_type>();
    Read(r, *value);
    out = std::move(value);
  } else if constexpr (IsVector<T>::value) {
    if (ReadNull(r)) return;
    T list;
    list.reserve(ArrayLength(r));
    if constexpr (std::is_same_v<typename T::value_type, bool>) {
      // vector<bool> hands out proxies, not bool&.
      ReadArray(r, [&list](Reader& e) {
        bool value = false;
        Read(e, value);
        list.push_back(value);
      });
    } else {
      ReadArray(r, [&list](Reader& e) { Read(e, list.emplace_back()); });
    }
    out = std::move(list);
  } else if constexpr (std::is_same_v<T, OrderedMap<nlohmann::ordered_json>>) {
    if (ReadNull(r)) return;
    ReadJsonMap(r, out);
  } else if constexpr (IsStringMap<T>::value) {
    if (ReadNull(r)) return;
    T map;
    if constexpr (requires { map.reserve(std::size_t{}); }) map.reserve(ObjectLength(r));
    // ReadMap hands each key over once, so entries can be appended without a
    // lookup (an ordered map's lookup is a linear scan).
    ReadMap(r, [&map](std::string_view key, Reader& e) {
      typename T::mapped_type value{};
      Read(e, value);
      if constexpr (requires { typename T::Container; }) {
        static_cast<typename T::Container&>(map).emplace_back(std::string(key), std::move(value));
      } else {
        map.insert_or_assign(std::string(key), std::move(value));
      }
    });
    out = std::move(map);
  } else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
    ReadJson(r, out);
  } else if constexpr (HasRecordInfo<T>) {
    if (ReadNull(r)) return;
    ReadRecord(r, T::RecordInfo(), &out);
  } else if constexpr (std::is_enum_v<T>) {
    if (ReadNull(r)) return;
    std::string name;
    int64_t number = 0;
    bool isNumber = false;
    ReadEnumValue(r, name, number, isNumber);
    if (isNumber) {
      using U = std::underlying_type_t<T>;
      if (!std::in_range<U>(number)) Fail(r, "enumeration number " + std::to_string(number) + " is out of range");
      out = static_cast<T>(number);
      return;
    }
    if constexpr (HasEnumNames<T>) {
      if (auto v = EnumFromString<T>(name)) { out = *v; return; }
    }
    Fail(r, "unknown enumeration member \"" + name + "\"");
  } else if constexpr (requires { ReadValueOrKeep(r, out); }) {
    ReadValueOrKeep(r, out);
  } else {
    if (ReadNull(r)) return;
    ReadValue(r, out);
  }
}

template <class T>
void Write(Writer& w, const T& value) {
  if constexpr (IsOptional<T>::value || IsSharedPtr<T>::value) {
    if (!value) WriteNull(w); else Write(w, *value);
  } else if constexpr (IsVector<T>::value) {
    BeginArray(w);
    for (const auto& e : value) Write(w, e);
    EndArray(w);
  } else if constexpr (IsStringMap<T>::value) {
    BeginObject(w);
    for (const auto& [k, v] : value) { Key(w, k); Write(w, v); }
    EndObject(w);
  } else if constexpr (HasRecordInfo<T>) {
    WriteRecord(w, T::RecordInfo(), &value);
  } else if constexpr (std::is_enum_v<T>) {
    // By member name; a value without a name is written as its number so that
    // it reads back unchanged.
    std::string_view name;
    if constexpr (HasEnumNames<T>) name = EnumToString(value);
    if (!name.empty()) WriteValue(w, name);
    else WriteValue(w, static_cast<int64_t>(value));
  } else if constexpr (std::is_same_v<T, nlohmann::ordered_json>) {
    WriteJson(w, value);
  } else if constexpr (std::is_same_v<T, std::string> || std::is_same_v<T, std::string_view> ||
                       std::is_same_v<std::decay_t<T>, const char*> ||
                       std::is_same_v<std::decay_t<T>, char*>) {
    // Character arrays and pointers are text, never a bool.
    if constexpr (std::is_pointer_v<T>) {
      if (value == nullptr) return WriteNull(w);
    }
    WriteValue(w, std::string_view(value));
  } else {
    WriteValue(w, value);
  }
}

// ---- member tables -----------------------------------------------------------
template <class T> struct MemberPointerTraits;
template <class C, class F> struct MemberPointerTraits<F C::*> { using Class = C; using Field = F; };

template <class F>
constexpr ScalarKind ScalarKindOf() {
  if constexpr (std::is_same_v<F, bool>) return kScalarBool;
  else if constexpr (std::is_same_v<F, int32_t>) return kScalarInt32;
  else if constexpr (std::is_same_v<F, int64_t>) return kScalarInt64;
  else if constexpr (std::is_same_v<F, uint32_t>) return kScalarUint32;
  else if constexpr (std::is_same_v<F, float>) return kScalarFloat;
  else if constexpr (std::is_same_v<F, double>) return kScalarDouble;
  else if constexpr (std::is_same_v<F, std::string>) return kScalarString;
  else if constexpr (std::is_same_v<F, std::optional<std::string>>) return kScalarOptionalString;
  else return kNotScalar;
}

/// The offset of `Field` in its class, from the address it has in storage
/// of the class's size (nothing is constructed there or read from it).
template <class C, auto Field>
uint32_t FieldOffset() {
  alignas(C) unsigned char storage[sizeof(C)];
  const C* object = reinterpret_cast<const C*>(storage);
  return static_cast<uint32_t>(reinterpret_cast<const unsigned char*>(&(object->*Field)) - storage);
}

/// One member: JSON name plus the field it fills.
template <auto Field>
MemberInfo Member(std::string_view jsonName) {
  using Traits = MemberPointerTraits<decltype(Field)>;
  using C = typename Traits::Class;
  MemberInfo info{
      jsonName,
      [](Reader& r, void* record) { Read(r, static_cast<C*>(record)->*Field); },
      [](Writer& w, const void* record) { Write(w, static_cast<const C*>(record)->*Field); }};
  if constexpr (ScalarKindOf<typename Traits::Field>() != kNotScalar && !std::is_polymorphic_v<C> &&
                sizeof(C) < (std::size_t{1} << 31)) {
    info.scalar = ScalarKindOf<typename Traits::Field>();
    info.offset = FieldOffset<C, Field>();
  }
  return info;
}

/// The member table of record type T from its members, in declaration order.
template <class T, class... M>
RecordInfo MakeRecord(std::string_view typeName, M... members) {
  return RecordInfo(typeName, std::vector<MemberInfo>{members...});
}

}  // namespace records
}  // namespace orvex

// ---- declaration macros ------------------------------------------------------
#define ORVEX_RECORD_MEMBER_(Type, field) ::orvex::records::Member<&Type::field>(#field)
#define ORVEX_RECORD_EXPAND_(x) x
#define ORVEX_RECORD_FOR_EACH_1_(T, a) ORVEX_RECORD_MEMBER_(T, a)
#define ORVEX_RECORD_FOR_EACH_2_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_1_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_3_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_2_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_4_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_3_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_5_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_4_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_6_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_5_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_7_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_6_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_8_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_7_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_9_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_8_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_10_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_9_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_11_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_10_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_12_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_11_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_13_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_12_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_14_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_13_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_15_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_14_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_16_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_15_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_17_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_16_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_18_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_17_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_19_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_18_(T, __VA_ARGS__))
#define ORVEX_RECORD_FOR_EACH_20_(T, a, ...) ORVEX_RECORD_MEMBER_(T, a), ORVEX_RECORD_EXPAND_(ORVEX_RECORD_FOR_EACH_19_(T, __VA_ARGS__))
#define ORVEX_RECORD_PICK_(_1, _2, _3, _4, _5, _6, _7, _8, _9, _10, _11, _12, _13, _14, _15, _16, _17, _18, _19, _20, NAME, ...) NAME
#define ORVEX_RECORD_MEMBERS_(T, ...)                                                               \
  ORVEX_RECORD_EXPAND_(ORVEX_RECORD_PICK_(__VA_ARGS__, ORVEX_RECORD_FOR_EACH_20_, ORVEX_RECORD_FOR_EACH_19_, \
      ORVEX_RECORD_FOR_EACH_18_, ORVEX_RECORD_FOR_EACH_17_, ORVEX_RECORD_FOR_EACH_16_, ORVEX_RECORD_FOR_EACH_15_, \
      ORVEX_RECORD_FOR_EACH_14_, ORVEX_RECORD_FOR_EACH_13_, ORVEX_RECORD_FOR_EACH_12_, ORVEX_RECORD_FOR_EACH_11_, \
      ORVEX_RECORD_FOR_EACH_10_, ORVEX_RECORD_FOR_EACH_9_, ORVEX_RECORD_FOR_EACH_8_, ORVEX_RECORD_FOR_EACH_7_, \
      ORVEX_RECORD_FOR_EACH_6_, ORVEX_RECORD_FOR_EACH_5_, ORVEX_RECORD_FOR_EACH_4_, ORVEX_RECORD_FOR_EACH_3_, \
      ORVEX_RECORD_FOR_EACH_2_, ORVEX_RECORD_FOR_EACH_1_)(T, __VA_ARGS__))

/// Inside a record struct: declares its member table from its field names
/// (JSON names equal to the field names), in the order given (up to 20).
///
/// The table is a function template (called as `T::RecordInfo()`): its body,
/// and the readers and writers of every field type it names, are compiled
/// only in the files that read or write the record, not in every file that
/// includes its header. Being a member template, it needs a record declared
/// at namespace or class scope (a struct local to a function cannot have one).
#define ORVEX_RECORD(Type, ...)                                                  \
  template <class OrvexRecordSelf_ = Type>                                        \
  static const ::orvex::records::RecordInfo& RecordInfo() {                       \
    static const ::orvex::records::RecordInfo info = ::orvex::records::MakeRecord<OrvexRecordSelf_>( \
        #Type, ORVEX_RECORD_MEMBERS_(OrvexRecordSelf_, __VA_ARGS__));              \
    return info;                                                                 \
  }

/// At namespace scope (in the enclosing namespace of `orvex::records` users,
/// i.e. write it at global scope): names of an enumeration's members.
///   ORVEX_ENUM(orvex::UpdateStatus, {"Recommended", orvex::UpdateStatus::Recommended}, ...)
#define ORVEX_ENUM(EnumType, ...)                                                     \
  template <>                                                                         \
  struct orvex::records::EnumNames<EnumType> {                                        \
    static constexpr std::pair<std::string_view, EnumType> entries[] = {__VA_ARGS__}; \
  };
