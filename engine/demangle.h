#pragma once
// Readable C++ type names for log lines and stack texts
// ("skyhop::PlayerController").

#include <string>
#include <typeinfo>

namespace engine {

/// The demangled form of a mangled name (the name itself when it does not
/// demangle).
std::string Demangle(const char* mangledName);
/// The demangled name of `type`, computed once per type and kept for the
/// life of the process (any thread).
const std::string& TypeNameOf(const std::type_info& type);

}  // namespace engine
