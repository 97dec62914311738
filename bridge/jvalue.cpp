/*
 * Builds one Java value from C++ values, reads it back under Java's widening rules and prints it
 * for logs. A constructor given an absent source leaves the variant in its first, null state, and
 * the kind is derived from the active alternative. A typed read tries the exact alternative, then
 * the narrower numbers it may widen from, and otherwise ends in CannotRead, which throws.
 */
#include "bridge/jvalue.h"

#include <charconv>
#include <cstdio>
#include <string_view>

#include "bridge/java_exception.h"
#include "bridge/jclass.h"
#include "bridge/jproxy.h"

namespace bridge {

namespace {

// Messages name kinds only, never values: arguments may carry tokens.
[[noreturn]] void CannotRead(JType found, std::string_view wanted) {
  if (found == JType::Null) {
    throw JavaException(JavaException::NullPointer, "null cannot be read as " + std::string(wanted));
  }
  throw JavaException(JavaException::ClassCast,
                      "a " + std::string(JTypeName(found)) + " cannot be read as " + std::string(wanted));
}

// Without a precision, std::to_chars writes the fewest digits that read back as the same T. T must
// stay float for a float: 0.1f prints as 0.1, while the same number widened to double would show
// its extra digits.
template <class T>
std::string ShortestNumber(T value) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  if (ec != std::errc()) return "?";
  // The search below also matches the n of inf and nan and the e of 1e+20, so these get no ".0"
  // added.
  std::string text(buffer, end);
  // Keep the Java look of a floating-point literal: 2.0, not 2.
  if (text.find_first_of(".en") == std::string::npos) text += ".0";
  return text;
}

void AppendQuoted(std::string& out, const std::string& text) {
  out += '"';
  // The unsigned type matters: as signed chars, UTF-8 bytes from 0x80 up would be negative, pass
  // the c < 0x20 test and be escaped as control characters.
  for (unsigned char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
          out += escaped;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

}  // namespace

JValue::JValue(const char* value) {
  // A std::string must not be built from a null pointer, so null stays Java null.
  if (value != nullptr) value_ = std::string(value);
}

JValue::JValue(const std::optional<std::string>& value) {
  if (value) value_ = *value;
}

JValue::JValue(const std::optional<JObject>& object) {
  if (object) value_ = *object;
}

JValue::JValue(const JProxy& proxy) : value_(proxy.JavaObject()) {}

JValue::JValue(const JClass& javaClass) : value_(javaClass.ClassObject()) {}

JValue JValue::StringArray(std::vector<std::string> items) {
  JValue value;
  value.value_ = StringArrayValue{std::move(items)};
  return value;
}

JType JValue::Type() const {
  // The indexes follow the order of the alternatives of value_ in the header; moving or inserting
  // one there means changing these cases too.
  switch (value_.index()) {
    case 0: return JType::Null;
    case 1: return JType::Bool;
    case 2: return JType::Int;
    case 3: return JType::Long;
    case 4: return JType::Float;
    case 5: return JType::Double;
    case 6: return JType::String;
    case 7: return JType::Object;
    default: return JType::StringArray;
  }
}

bool JValue::AsBool() const {
  if (auto* v = std::get_if<bool>(&value_)) return *v;
  CannotRead(Type(), "boolean");
}

int32_t JValue::AsInt() const {
  // No narrowing: a long throws here even when its number would fit an int.
  if (auto* v = std::get_if<int32_t>(&value_)) return *v;
  CannotRead(Type(), "int");
}

int64_t JValue::AsLong() const {
  if (auto* v = std::get_if<int64_t>(&value_)) return *v;
  if (auto* v = std::get_if<int32_t>(&value_)) return *v;
  CannotRead(Type(), "long");
}

float JValue::AsFloat() const {
  if (auto* v = std::get_if<float>(&value_)) return *v;
  if (auto* v = std::get_if<int32_t>(&value_)) return static_cast<float>(*v);
  // Widening to float may round, as in Java: 16777217 reads as 16777216.
  if (auto* v = std::get_if<int64_t>(&value_)) return static_cast<float>(*v);
  CannotRead(Type(), "float");
}

double JValue::AsDouble() const {
  if (auto* v = std::get_if<double>(&value_)) return *v;
  if (auto* v = std::get_if<float>(&value_)) return *v;
  if (auto* v = std::get_if<int32_t>(&value_)) return *v;
  if (auto* v = std::get_if<int64_t>(&value_)) return static_cast<double>(*v);
  CannotRead(Type(), "double");
}

// The reference points into this value, so it lasts only while the value lives and is not assigned
// to.
const std::string& JValue::AsString() const {
  if (auto* v = std::get_if<std::string>(&value_)) return *v;
  CannotRead(Type(), "String");
}

std::optional<std::string> JValue::AsOptionalString() const {
  // Only null becomes absent; another kind still throws in AsString.
  if (IsNull()) return std::nullopt;
  return AsString();
}

const JObject& JValue::AsObject() const {
  if (auto* v = std::get_if<JObject>(&value_)) return *v;
  CannotRead(Type(), "Object");
}

std::optional<JObject> JValue::AsOptionalObject() const {
  if (IsNull()) return std::nullopt;
  return AsObject();
}

const std::vector<std::string>& JValue::AsStringArray() const {
  if (auto* v = std::get_if<StringArrayValue>(&value_)) return v->items;
  CannotRead(Type(), "String[]");
}

std::string JValue::ToString() const {
  switch (Type()) {
    case JType::Null: return "null";
    case JType::Bool: return std::get<bool>(value_) ? "true" : "false";
    case JType::Int: return std::to_string(std::get<int32_t>(value_));
    case JType::Long: return std::to_string(std::get<int64_t>(value_)) + "L";
    case JType::Float: return ShortestNumber(std::get<float>(value_)) + "f";
    case JType::Double: return ShortestNumber(std::get<double>(value_));
    case JType::String: {
      std::string out;
      AppendQuoted(out, std::get<std::string>(value_));
      return out;
    }
    case JType::Object: return std::get<JObject>(value_).ToString();
    case JType::StringArray: {
      std::string out = "[";
      const auto& items = std::get<StringArrayValue>(value_).items;
      for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ", ";
        AppendQuoted(out, items[i]);
      }
      return out + "]";
    }
  }
  return "?";
}

}  // namespace bridge
