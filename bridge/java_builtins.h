#pragma once
// JavaBuiltins: the few classes of the Java standard library that code on
// both sides of the bridge relies on, registered in every runtime from the
// start:
//
// - "java.lang.Class": "getName"() -> the name of the class a class object
//   stands for (see JClass::ClassObject);
// - "java.lang.reflect.Array": static "newInstance"(class object, int size)
//   -> a String[] of `size` empty strings when the class is
//   "java.lang.String" (IllegalArgumentException for a negative size or
//   another element class: the bridge carries only String arrays);
// - "java.util.HashMap" and "java.util.LinkedHashMap" (both keep insertion
//   order here, so results are reproducible): constructor (), "put"(String
//   key, value) -> previous value or null, "get"(key) -> value or null,
//   "containsKey"(key) -> boolean, "remove"(key) -> previous value or null,
//   "size"() -> int, "keySet"() -> a live key-set view;
// - the key-set view ("java.util.LinkedHashMap$KeySet"): "size"() -> int,
//   "toArray"(String[]) -> String[] of the keys in order (a new array when
//   the given one is too small, as Java does).
//
// Map keys are Java Strings; values are any JValue. Each map guards its own
// entries, so Java threads may share one.

#include <string>
#include <utility>
#include <vector>

#include "bridge/jobject.h"
#include "bridge/jvalue.h"

namespace bridge {

class Runtime;

/// Registration of the built-in Java classes, and helpers for C++ code that
/// builds or reads their objects.
class JavaBuiltins {
 public:
  static constexpr const char* ArrayClassName = "java.lang.reflect.Array";
  static constexpr const char* StringClassName = "java.lang.String";
  static constexpr const char* HashMapClassName = "java.util.HashMap";
  static constexpr const char* LinkedHashMapClassName = "java.util.LinkedHashMap";
  static constexpr const char* KeySetClassName = "java.util.LinkedHashMap$KeySet";

  /// Registers (again) every built-in class in `runtime`.
  static void Register(Runtime& runtime);

  /// A new "java.util.HashMap" holding `entries` in order (later duplicates
  /// replace earlier values, keeping the first position).
  static JObject NewMap(const std::vector<std::pair<std::string, JValue>>& entries = {});
};

}  // namespace bridge
