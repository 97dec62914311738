#pragma once
// HostError: the host cannot start or go on (store locked by another
// process, a malformed content file, a failing database). The message says
// what and where, for people.

#include <stdexcept>
#include <string>

namespace host {

class HostError : public std::runtime_error {
 public:
  explicit HostError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace host
