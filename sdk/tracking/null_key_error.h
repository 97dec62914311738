#pragma once

#include <stdexcept>

namespace orvex {

/// A tracking builder was given an absent parameter key.
class NullKeyError : public std::invalid_argument {
 public:
  NullKeyError() : std::invalid_argument("Value cannot be null. Parameter name: key") {}
};

}  // namespace orvex
