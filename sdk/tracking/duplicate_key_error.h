#pragma once

#include <stdexcept>
#include <string>

namespace orvex {

/// A tracking builder was asked to set a parameter key it already holds; the
/// first value stays.
class DuplicateKeyError : public std::invalid_argument {
 public:
  explicit DuplicateKeyError(const std::string& key)
      : std::invalid_argument("An item with the same key has already been added. Key: " + key), key_(key) {}
  /// The repeated key.
  const std::string& Key() const { return key_; }

 private:
  std::string key_;
};

}  // namespace orvex
