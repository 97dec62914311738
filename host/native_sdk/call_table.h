#pragma once
// The native methods the host answers: name, the argument lists each accepts
// and whether it returns a string. Argument lists are written one letter per
// argument: S string (may be null), I int, L long, B boolean, D double.
// Java widens numbers when a method reads them, so an int is accepted for a
// long or a double argument and a long or float for a double.

#include <string>
#include <vector>

#include "bridge/jvalue.h"

namespace host {

struct NativeMethodSpec {
  const char* name;
  /// Accepted argument lists (usually one; overloads by count have more).
  std::vector<std::string> argumentLists;
  /// True for a getter: the method returns a string at once.
  bool returnsString = false;
};

/// Every native method, in the order of the call table.
const std::vector<NativeMethodSpec>& NativeCallTable();
/// The spec of `name`, or nullptr.
const NativeMethodSpec* FindNativeMethod(const std::string& name);
/// True when `args` matches the argument list `letters`.
bool ArgumentsMatch(const std::string& letters, const bridge::JArgs& args);
/// The argument list of `spec` that `args` matches, or nullptr.
const std::string* MatchingArgumentList(const NativeMethodSpec& spec, const bridge::JArgs& args);
/// `args` with every string made valid UTF-8 (each invalid byte becomes
/// U+FFFD), as a Java string arriving through the bridge always is.
bridge::JArgs WithValidText(const bridge::JArgs& args);
/// "(int, String)" for an argument list, for exception messages.
std::string DescribeArguments(const bridge::JArgs& args);

}  // namespace host
