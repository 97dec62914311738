#pragma once
// JavaException: a failure on the Java side of the bridge, as the caller sees
// it: a missing class, method or field, a method asked for a result it does
// not return, a value read as the wrong type, or an exception a Java method
// threw.

#include <stdexcept>
#include <string>

namespace bridge {

/// A Java-side failure: the Java exception class name and its message.
/// `what()` is "<className>: <message>".
class JavaException : public std::runtime_error {
 public:
  /// `className` is the Java exception class ("java.lang.NoSuchMethodError").
  JavaException(std::string className, std::string message);

  /// The Java exception class name.
  const std::string& ClassName() const noexcept { return className_; }
  /// The exception's message (never a secret: the bridge puts only names and
  /// value kinds in the messages it makes).
  const std::string& Message() const noexcept { return message_; }

  /// Well-known Java exception class names the runtime raises.
  static constexpr const char* ClassNotFound = "java.lang.ClassNotFoundException";
  static constexpr const char* NoSuchMethod = "java.lang.NoSuchMethodError";
  static constexpr const char* NoSuchField = "java.lang.NoSuchFieldError";
  static constexpr const char* ClassCast = "java.lang.ClassCastException";
  static constexpr const char* NullPointer = "java.lang.NullPointerException";
  static constexpr const char* IllegalArgument = "java.lang.IllegalArgumentException";
  static constexpr const char* Runtime = "java.lang.RuntimeException";

 private:
  std::string className_;
  std::string message_;
};

}  // namespace bridge
