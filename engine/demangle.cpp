#include "engine/demangle.h"

#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine {

std::string Demangle(const char* mangledName) {
  int status = 0;
  char* out = abi::__cxa_demangle(mangledName, nullptr, nullptr, &status);
  std::string result = (status == 0 && out) ? out : mangledName;
  std::free(out);
  return result;
}

const std::string& TypeNameOf(const std::type_info& type) {
  static std::mutex mutex;
  // Never freed: callers keep references, also from static destructors.
  static auto* names = new std::unordered_map<std::type_index, std::string>();
  std::lock_guard lock(mutex);
  auto it = names->find(type);
  if (it == names->end()) it = names->emplace(type, Demangle(type.name())).first;
  // Nodes of an unordered_map keep their address while others are added.
  return it->second;
}

}  // namespace engine
