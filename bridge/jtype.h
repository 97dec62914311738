#pragma once
// The kinds of values that cross the Java-object bridge, and the result a
// caller asks of a method.

#include <string_view>

namespace bridge {

/// The kind of value a `JValue` holds.
enum class JType {
  Null,
  Bool,
  Int,     ///< Java int: 32-bit signed.
  Long,    ///< Java long: 64-bit signed.
  Float,   ///< Java float: 32-bit.
  Double,  ///< Java double: 64-bit.
  String,
  Object,  ///< A reference to a Java object (`JObject`), including proxies.
  StringArray,
};

/// What a method gives back (when registered) or what a caller asks for (when
/// calling). `Nothing` is a Java `void` method, or a call that asks for no
/// result. `Any` is only ever asked for: a result of whatever kind the method
/// declares (never `Nothing`).
enum class Returns {
  Nothing,
  Bool,
  Int,
  Long,
  Float,
  Double,
  String,
  Object,
  StringArray,
  Any,
};

/// Java spelling of a value kind for messages and logs ("int", "String", ...).
std::string_view JTypeName(JType type);
/// Java spelling of a result kind ("void", "String", ...; "any" for `Any`).
std::string_view ReturnsName(Returns returns);
/// The result kind a value of `type` satisfies; `Null` gives `Nothing`.
Returns ReturnsOf(JType type);

}  // namespace bridge
