#pragma once

#include <optional>
#include <string>
#include <vector>

namespace orvex {

/// The texts of a parsed id list without its null elements, in order. A null
/// element names nothing: read as "" it would match an empty id.
inline std::vector<std::string> PresentTexts(std::vector<std::optional<std::string>>&& list) {
  std::vector<std::string> present;
  present.reserve(list.size());
  for (std::optional<std::string>& text : list)
    if (text) present.push_back(std::move(*text));
  return present;
}

inline std::vector<std::string> PresentTexts(const std::vector<std::optional<std::string>>& list) {
  std::vector<std::string> present;
  present.reserve(list.size());
  for (const std::optional<std::string>& text : list)
    if (text) present.push_back(*text);
  return present;
}

}  // namespace orvex
