#pragma once
// JsonHelper: the SDK's one entry for turning JSON text into records and back,
// and for building JSON object values member by member.
//
// Reading and writing go through the record tables of records.h. A failure is
// logged once to the platform log and then reported to the caller as a plain
// orvex::JsonError carrying the reader's or writer's message.

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "sdk/core/records.h"

namespace orvex {

class DictValue;
/// A map from string to value, enumerated in insertion order, as
/// DictToJsonObjectValue takes it.
using Dict = OrderedMap<DictValue>;

/// One value of a Dict: the kinds DictToJsonObjectValue knows how to add, plus
/// "other", which stands for any value of a kind it does not accept (it keeps
/// only the name of the value's type, for the error line).
///
/// Construction is implicit from every accepted kind: absent (default,
/// std::nullopt or an absent optional string), a nested Dict, a JSON object
/// value (nlohmann::ordered_json), lists of strings / bools / floats / 32-bit
/// integers, a string, bool, float, int32_t, int64_t. Any other arithmetic
/// value (double, uint32_t, char, ...) becomes an "other" value; use
/// DictValue::Other for other kinds.
class DictValue {
 public:
  /// A value of a kind DictToJsonObjectValue does not accept.
  struct OtherKind {
    std::string typeName;
    friend bool operator==(const OtherKind&, const OtherKind&) = default;
  };
  using Storage =
      std::variant<std::monostate, std::shared_ptr<const Dict>, nlohmann::ordered_json,
                   std::vector<std::string>, std::vector<bool>, std::vector<float>,
                   std::vector<int32_t>, std::string, bool, float, int32_t, int64_t, OtherKind>;

  DictValue() = default;
  DictValue(std::nullopt_t) {}
  DictValue(Dict map);
  DictValue(nlohmann::ordered_json node) : value_(std::move(node)) {}
  DictValue(std::vector<std::string> list) : value_(std::move(list)) {}
  DictValue(std::vector<bool> list) : value_(std::move(list)) {}
  DictValue(std::vector<float> list) : value_(std::move(list)) {}
  DictValue(std::vector<int32_t> list) : value_(std::move(list)) {}
  DictValue(std::string text) : value_(std::move(text)) {}
  /// A null pointer is an absent value.
  DictValue(const char* text) {
    if (text != nullptr) value_ = std::string(text);
  }
  DictValue(const std::optional<std::string>& text) {
    if (text) value_ = *text;
  }
  DictValue(bool v) : value_(v) {}
  DictValue(float v) : value_(v) {}
  DictValue(int32_t v) : value_(v) {}
  DictValue(int64_t v) : value_(v) {}
  /// Arithmetic values of a kind not listed above. Another spelling of a
  /// signed 64-bit integer (`long long`) is a 64-bit integer; everything else
  /// (double, unsigned, char, short...) is kept as an "other" value, which
  /// DictToJsonObjectValue skips.
  template <class T>
    requires(std::is_arithmetic_v<T> && !std::same_as<T, bool> && !std::same_as<T, float> &&
             !std::same_as<T, int32_t> && !std::same_as<T, int64_t>)
  DictValue(T v) {
    if constexpr (std::is_integral_v<T> && std::is_signed_v<T> && sizeof(T) == sizeof(int64_t) &&
                  !std::is_same_v<T, char>) {
      value_ = static_cast<int64_t>(v);
    } else {
      value_ = OtherKind{ArithmeticTypeName<T>()};
    }
  }

  /// A value of an unaccepted kind, named `typeName` in the error line.
  static DictValue Other(std::string typeName) {
    DictValue v;
    v.value_ = OtherKind{std::move(typeName)};
    return v;
  }

  /// The stored alternative.
  const Storage& Value() const { return value_; }

 private:
  template <class T>
  static std::string ArithmeticTypeName() {
    if constexpr (std::is_same_v<T, double>) return "double";
    else if constexpr (std::is_same_v<T, long double>) return "long double";
    else if constexpr (std::is_same_v<T, char>) return "char";
    else if constexpr (std::is_floating_point_v<T>) return "floating-point number";
    else if constexpr (std::is_unsigned_v<T>) return "unsigned " + std::to_string(8 * sizeof(T)) + "-bit integer";
    else return std::to_string(8 * sizeof(T)) + "-bit integer";
  }

  Storage value_;
};

inline DictValue::DictValue(Dict map) : value_(std::make_shared<const Dict>(std::move(map))) {}

/// Static JSON helpers of the SDK.
class JsonHelper {
 public:
  /// Reads `jsonString` as a value of type T: a record (ORVEX_RECORD or an
  /// explicit RecordInfo), a list, a string-keyed map, an optional or shared
  /// pointer of these, or a plain value. Members are matched by exact name in
  /// any order, unknown members are ignored, missing members keep the
  /// defaults of a value-initialised T, JSON null gives an absent value.
  /// @throws JsonError on malformed text, wrong member types, numbers out of
  /// range, too deep nesting or an absent text, after one platform log line.
  template <class T>
  static T getObjectFromJson(std::string_view jsonString) {
    return ReadObject<T>(jsonString, 0);
  }
  template <class T>
  static T getObjectFromJson(const std::string& jsonString) {
    // The string's spare capacity lets the reader read the text in place.
    return ReadObject<T>(jsonString, jsonString.capacity() - jsonString.size());
  }
  template <class T>
  static T getObjectFromJson(const char* jsonString) {
    if (jsonString == nullptr) ReportAbsentText();
    return getObjectFromJson<T>(std::string_view(jsonString));
  }
  /// An absent text is a failure like malformed text.
  template <class T>
  static T getObjectFromJson(const std::optional<std::string>& jsonString) {
    if (!jsonString) ReportAbsentText();
    return getObjectFromJson<T>(std::string_view(*jsonString));
  }

  /// Writes `object` as compact JSON text (no spaces or line breaks): every
  /// member of a record in declaration order, absent values as null, floats
  /// in the shortest form that reads back equal, non-finite numbers as null.
  /// @throws JsonError (after one platform log line) when writing fails, for
  /// example nesting deeper than the writer's limit.
  template <class T>
  static std::string getJSONFromObject(const T& object) {
    try {
      return records::WriteText([&object](records::Writer& w) { records::Write(w, object); });
    } catch (const std::exception& failure) {
      ReportFailure(failure);
    }
  }

  /// A JSON object built from `dict` in its enumeration order. Per value kind:
  /// absent -> null; nested Dict -> nested object (recursively); JSON value ->
  /// that value; list -> a string member holding the list's JSON text; string,
  /// bool, float, int32, int64 -> the same JSON value. A value of any other
  /// kind is skipped with one error line in the platform log naming the key,
  /// the value's type and the accepted kinds. Never throws for a value kind.
  static nlohmann::ordered_json DictToJsonObjectValue(const Dict& dict);

  /// Parses `jsonString` (comments allowed), sorts every object's members by
  /// key (byte-wise string order), keeps array element order, and writes it
  /// back compactly.
  /// @throws JsonError (after one platform log line) when the text cannot be
  /// parsed.
  static std::string SortJSONAlphabetically(std::string_view jsonString);
  /// `node` with every object's members sorted by key, recursively; array
  /// element order is kept; other values are returned unchanged.
  static nlohmann::ordered_json SortJsonNodesAlphabetically(const nlohmann::ordered_json& node);

 private:
  template <class T>
  static T ReadObject(std::string_view jsonString, std::size_t readable) {
    T value{};
    try {
      records::ParseText(jsonString, [&value](records::Reader& r) { records::Read(r, value); }, readable);
    } catch (const std::exception& failure) {
      ReportFailure(failure);
    }
    return value;
  }
  /// Logs the one failure line and throws a plain JsonError with the
  /// failure's message.
  [[noreturn]] static void ReportFailure(const std::exception& failure);
  [[noreturn]] static void ReportAbsentText();
};

}  // namespace orvex
