#pragma once
// JValue: one value crossing the Java-object bridge: an argument of a call,
// a method's result, or a static field. Java's null, boolean, int, long,
// float, double, String, object references (proxies included) and String[].

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "bridge/jobject.h"
#include "bridge/jtype.h"

namespace bridge {

class JClass;
class JProxy;

/// One Java value. Default-constructed, it is Java null.
class JValue {
 public:
  /// Java null.
  JValue() = default;
  JValue(std::nullptr_t) {}
  JValue(bool value) : value_(value) {}
  /// Java int.
  JValue(int32_t value) : value_(value) {}
  /// Java long.
  JValue(int64_t value) : value_(value) {}
  JValue(float value) : value_(value) {}
  JValue(double value) : value_(value) {}
  /// Java String.
  JValue(std::string value) : value_(std::move(value)) {}
  JValue(const char* value);
  /// Java String, or null when absent.
  JValue(const std::optional<std::string>& value);
  /// A reference to `object`.
  JValue(JObject object) : value_(std::move(object)) {}
  /// A reference, or null when absent.
  JValue(const std::optional<JObject>& object);
  /// The Java face of `proxy` (the same object as `proxy.JavaObject()`).
  JValue(const JProxy& proxy);
  /// The "java.lang.Class" object of `javaClass` (as `JClass::ClassObject`).
  JValue(const JClass& javaClass);

  /// A Java String[] holding `items` (Java arrays made empty hold "" here).
  static JValue StringArray(std::vector<std::string> items);

  /// The kind of value held.
  JType Type() const;
  bool IsNull() const { return Type() == JType::Null; }

  /// Typed reads. Numbers widen as Java widens them (int -> long, float,
  /// double; long -> float, double; float -> double); nothing else converts.
  /// @throws JavaException (ClassCastException) for another kind, and
  /// (NullPointerException) for null where a primitive or object is read.
  bool AsBool() const;
  int32_t AsInt() const;
  int64_t AsLong() const;
  float AsFloat() const;
  double AsDouble() const;
  /// The String; @throws JavaException for null or another kind.
  const std::string& AsString() const;
  /// The String, or absent for null; @throws JavaException for another kind.
  std::optional<std::string> AsOptionalString() const;
  /// The object; @throws JavaException for null or another kind.
  const JObject& AsObject() const;
  /// The object, or absent for null; @throws JavaException for another kind.
  std::optional<JObject> AsOptionalObject() const;
  /// The String[]; @throws JavaException for null or another kind.
  const std::vector<std::string>& AsStringArray() const;

  /// A readable form for logs and test messages: null, true, 5, 5L, 1.5f,
  /// 1.5, "text" (quoted, escaped), com.x.Y@3, ["a", "b"].
  std::string ToString() const;

  /// Same kind and value; objects compare by identity.
  friend bool operator==(const JValue& a, const JValue& b) { return a.value_ == b.value_; }
  friend bool operator!=(const JValue& a, const JValue& b) { return !(a == b); }

 private:
  struct StringArrayValue {
    std::vector<std::string> items;
    friend bool operator==(const StringArrayValue& a, const StringArrayValue& b) { return a.items == b.items; }
  };
  std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, JObject, StringArrayValue> value_;
};

/// An argument list.
using JArgs = std::vector<JValue>;

/// How a C++ result type is asked for and read from a JValue; defined for
/// every type `JObject::Call<R>` accepts.
template <class R>
struct JResult;

template <>
struct JResult<bool> {
  static constexpr Returns kind = Returns::Bool;
  static bool From(const JValue& v) { return v.AsBool(); }
};
template <>
struct JResult<int32_t> {
  static constexpr Returns kind = Returns::Int;
  static int32_t From(const JValue& v) { return v.AsInt(); }
};
template <>
struct JResult<int64_t> {
  static constexpr Returns kind = Returns::Long;
  static int64_t From(const JValue& v) { return v.AsLong(); }
};
template <>
struct JResult<float> {
  static constexpr Returns kind = Returns::Float;
  static float From(const JValue& v) { return v.AsFloat(); }
};
template <>
struct JResult<double> {
  static constexpr Returns kind = Returns::Double;
  static double From(const JValue& v) { return v.AsDouble(); }
};
template <>
struct JResult<std::string> {
  static constexpr Returns kind = Returns::String;
  static std::string From(const JValue& v) { return v.AsOptionalString().value_or(std::string()); }
};
template <>
struct JResult<std::optional<std::string>> {
  static constexpr Returns kind = Returns::String;
  static std::optional<std::string> From(const JValue& v) { return v.AsOptionalString(); }
};
template <>
struct JResult<JObject> {
  static constexpr Returns kind = Returns::Object;
  static JObject From(const JValue& v) { return v.AsObject(); }
};
template <>
struct JResult<std::optional<JObject>> {
  static constexpr Returns kind = Returns::Object;
  static std::optional<JObject> From(const JValue& v) { return v.AsOptionalObject(); }
};
template <>
struct JResult<std::vector<std::string>> {
  static constexpr Returns kind = Returns::StringArray;
  static std::vector<std::string> From(const JValue& v) { return v.AsStringArray(); }
};
template <>
struct JResult<JValue> {
  static constexpr Returns kind = Returns::Any;
  static JValue From(const JValue& v) { return v; }
};

template <class R>
R JObject::Call(const std::string& method) const {
  return Call<R>(method, std::vector<JValue>{});
}

template <class R>
R JObject::Call(const std::string& method, const std::vector<JValue>& args) const {
  if constexpr (std::is_void_v<R>) {
    Invoke(method, args, Returns::Nothing);
  } else {
    return JResult<R>::From(Invoke(method, args, JResult<R>::kind));
  }
}

}  // namespace bridge
